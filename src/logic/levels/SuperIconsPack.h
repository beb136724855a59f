#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The icon a super element shows on a tile of one id.
struct SuperIcons {
    // The tile id.
    std::int32_t Id = 0;
    // Asset path of the sprite; empty for none.
    std::string Icon;
};

// The icons of one super element type, one per tile id.
struct SuperIconsPack {
    // A SuperElements::SuperElementType value.
    std::int32_t Type = 0;
    std::vector<SuperIcons> Icons;
};
