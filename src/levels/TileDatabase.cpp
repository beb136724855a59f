/*
 * Finds a tile's data by pack and id, giving null when either is missing. The pointer leads into
 * the pack's own list, so it must not outlive a change to that list.
 */
#include "levels/TileDatabase.h"

#include <algorithm>
#include <string>

#include "platform/services/Log.h"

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
        return nullptr;
    }
    // A missing pack is logged once per name, so repeated lookups do not flood the log.
    if (std::find(reportedMissingPacks.begin(), reportedMissingPacks.end(), packName) ==
        reportedMissingPacks.end()) {
        reportedMissingPacks.push_back(packName);
        Log::Error("TileDatabase: no tile pack " + std::string(ToString(packName)));
    }
    return nullptr;
}
