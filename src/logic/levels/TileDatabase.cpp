/*
 * Loads tile art from JSON and looks it up by pack and tile id. FromJson matches pack names to
 * PackName values, checks ids and colours, and drops what it cannot use, with one warning for the
 * whole load. GetTileData then searches the loaded packs in order and returns a pointer into them,
 * so a caller must be ready for nullptr.
 */
#include "logic/levels/TileDatabase.h"

#include <algorithm>
#include <string>

#include <optional>

#include "platform/services/Log.h"
#include "platform/services/TextFormat.h"

const TileSharedData* TileDatabase::GetTileData(std::int32_t id, PackName packName) const {
    for (const auto& pack : tilePacks) {
        if (pack.Name != packName) {
            continue;
        }
        for (const auto& tile : pack.TilesData) {
            if (tile.Id == id) {
                return &tile;
            }
        }
        // The search ends at the first pack of this name; a later pack with the same name is not
        // consulted for a missing id.
        return nullptr;
    }
    // Lookups may repeat often, so a missing pack is remembered and logged just the first time.
    // The list is mutable because this const method adds to it.
    if (std::find(reportedMissingPacks.begin(), reportedMissingPacks.end(), packName) ==
        reportedMissingPacks.end()) {
        reportedMissingPacks.push_back(packName);
        Log::Error("TileDatabase: no tile pack " + std::string(ToString(packName)));
    }
    return nullptr;
}

namespace {

std::optional<PackName> PackByName(const std::string& name) {
    // A new PackName value must be added here as well as to ToString, or FromJson skips its pack.
    const PackName all[] = {PackName::Sweets, PackName::Vegetables, PackName::Travel,
                            PackName::Food,   PackName::Festival,   PackName::Colors};
    for (PackName pack : all) {
        if (name == ToString(pack)) {
            return pack;
        }
    }
    return std::nullopt;
}

// Accepts three or four numbers from 0 to 1. `out` is written only after every part has passed, so
// a rejected colour leaves the caller's value as it was.
bool ReadColor(const Platform::Json::Value& value, Platform::Color& out) {
    if (!value.is_array() || value.size() < 3 || value.size() > 4) {
        return false;
    }
    // The fourth part starts at 1 and keeps that value when the array has three numbers.
    float parts[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_number()) {
            return false;
        }
        const double v = value[i].get<double>();
        // Written as a negation so that NaN, which fails both comparisons, is rejected too.
        if (!(v >= 0 && v <= 1)) {
            return false;
        }
        parts[i] = static_cast<float>(v);
    }
    out = Platform::Color{parts[0], parts[1], parts[2], parts[3]};
    return true;
}

}  // namespace

TileDatabase TileDatabase::FromJson(const Platform::Json::Value& json) {
    TileDatabase database;
    int skipped = 0;
    const auto* packs = Platform::Json::Find(json, "tilePacks");
    if (!packs || !packs->is_array()) {
        Log::Warning("Tile database: no tilePacks list");
        // An empty database is still usable: each lookup returns nullptr.
        return database;
    }
    for (const auto& packJson : *packs) {
        std::string name;
        std::optional<PackName> pack;
        if (Platform::Json::ReadString(packJson, "Name", name)) {
            pack = PackByName(name);
        }
        const auto* tiles = Platform::Json::Find(packJson, "TilesData");
        // A pack needs both a known name and a tile list; otherwise it is dropped whole and
        // counted once.
        if (!pack || !tiles || !tiles->is_array()) {
            ++skipped;
            continue;
        }
        TilePack tilePack;
        tilePack.Name = *pack;
        for (const auto& tileJson : *tiles) {
            TileSharedData data;
            // Tile ids run from 0 to 5; an entry with another id is dropped, and the rest of its
            // pack is still read.
            if (!Platform::Json::ReadInt(tileJson, "Id", data.Id) || data.Id < 0 || data.Id > 5) {
                ++skipped;
                continue;
            }
            // The result is ignored on purpose: an entry without a readable icon is still kept.
            Platform::Json::ReadString(tileJson, "Icon", data.Icon);
            // A missing colour is fine and not counted. One that ReadColor rejects is counted, but
            // the tile still goes in with its default white.
            if (const auto* color = Platform::Json::Find(tileJson, "Color");
                color && !ReadColor(*color, data.Color)) {
                ++skipped;
            }
            tilePack.TilesData.push_back(std::move(data));
        }
        database.tilePacks.push_back(std::move(tilePack));
    }
    if (skipped > 0) {
        Log::Warning(Platform::Format(
            "Tile database: {0} packs or entries could not be read and were left out", skipped));
    }
    return database;
}
