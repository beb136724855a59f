#pragma once

#include <cstdint>
#include <vector>

#include "logic/levels/PackName.h"
#include "logic/levels/TilePack.h"
#include "logic/levels/TileSharedData.h"
#include "platform/services/Json.h"

// The tile art of every pack, looked up by tile id and pack.
class TileDatabase {
public:
    std::vector<TilePack> tilePacks;

    // The entry with this id in the first pack of this name; nullptr when the pack lacks the id, or
    // the database lacks the pack (logged once per pack). Valid while tilePacks is unchanged.
    const TileSharedData* GetTileData(std::int32_t id, PackName packName) const;

    // Reads the "Entities/TileDatabase" asset; packs or entries it cannot read are left out with a warning.
    static TileDatabase FromJson(const Platform::Json::Value& json);

private:
    mutable std::vector<PackName> reportedMissingPacks;
};
