#pragma once

#include <string_view>

#include "logic/levels/PackName.h"

// Turns the pack text of a level row into a pack.
class TilePackHelper {
public:
    // The pack with exactly this name (or decimal value, "9" for Colors); otherwise a random one of
    // Sweets to Festival, with a log line.
    static PackName GetPack(std::string_view name);
};
