#pragma once

#include <cstdint>

// The tile art themes. There is no pack 5 to 8.
enum class PackName : std::int32_t {
    Sweets = 0,
    Vegetables = 1,
    Travel = 2,
    Food = 3,
    Festival = 4,
    Colors = 9
};

const char* ToString(PackName pack);
