#pragma once

#include <cstdint>
#include <vector>

#include "logic/levels/BoardShape.h"
#include "platform/services/Json.h"

// The board-shape database (asset "Entities/BoardShapeDatabase"): shapes in database order.
class BoardShapes {
public:
    std::vector<BoardShape> shapes;

    // Among the shapes of this size, in database order, the one at index `id`; the full board of
    // ordinary cells for id 0, for an id beyond the last, or when there is no shape of this size. So
    // the first shape of each size is never returned.
    BoardShape GetShape(std::int32_t rows, std::int32_t columns, std::int32_t id) const;

    // Reads {"shapes": [{"rows": r, "columns": c, "LevelGenerationShape": [[...], ...]}, ...]}. A
    // shape with ragged rows, no cells or non-integer codes is left out, with a warning.
    static BoardShapes FromJson(const Platform::Json::Value& json);

private:
    static BoardShape DefaultShape(std::int32_t rows, std::int32_t columns);
};
