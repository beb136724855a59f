#pragma once

#include <cstdint>

namespace SuperElements {

// The shape of a match, from the most tiles sharing one row against one column.
enum class MatchShape : std::int32_t { Vertical = 0, Horizontal = 1, Square = 2 };

const char* ToString(MatchShape shape);

}  // namespace SuperElements
