#pragma once

#include <cstdint>
#include <vector>

// One board layout: a cell code per cell, [row][column], row 0 on top. Codes: 0 ordinary cell,
// 1 block, 2 glass; any other value is an ordinary cell.
class BoardShape {
public:
    // Carried by the asset; the size is always the size of the grid.
    std::int32_t rows = 5;
    std::int32_t columns = 5;
    std::vector<std::vector<std::int32_t>> LevelGenerationShape;

    std::int32_t Rows() const { return static_cast<std::int32_t>(LevelGenerationShape.size()); }
    std::int32_t Columns() const {
        return LevelGenerationShape.empty() ? 0
                                            : static_cast<std::int32_t>(LevelGenerationShape.front().size());
    }

    // Logs the grid as warnings, one line per row, each cell as " <code>".
    void Print() const;
};
