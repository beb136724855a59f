/*
 * Turns the board-shape asset into a list of usable grids and picks one by size and id. FromJson
 * checks each entry with ReadGrid and keeps only those that pass, so GetShape can rely on stored
 * grids being rectangular and not empty. Faulty entries cost a log line, not the whole load. Where
 * no stored shape fits, a grid of ordinary cells stands in.
 */
#include "logic/levels/BoardShapes.h"

#include <optional>
#include <string>

#include "logic/util/JsonRecordReader.h"
#include "platform/services/Log.h"
#include "platform/services/TextFormat.h"

namespace {

// Why a stored shape cannot be used, or nothing when it can.
std::optional<std::string> ReadGrid(const Platform::Json::Value& grid,
                                    std::vector<std::vector<std::int32_t>>& out) {
    if (!grid.is_array()) {
        return "LevelGenerationShape is not a list of rows";
    }
    if (grid.empty()) {
        return "it has no cells";
    }
    // A failure further down can leave rows already copied here, so the caller must drop the shape
    // when a reason comes back.
    out.clear();
    out.reserve(grid.size());
    for (size_t r = 0; r < grid.size(); ++r) {
        const auto& row = grid[r];
        if (!row.is_array()) {
            return Platform::Format("row {0} is not a list of cell codes", r);
        }
        if (row.empty()) {
            return "it has no cells";
        }
        // Row 0 sets the width; it is exempt because `out` is still empty then and has no front.
        if (r > 0 && row.size() != out.front().size()) {
            return Platform::Format("its rows are ragged (row 0 has {0} cells, row {1} has {2})",
                                    out.front().size(), r, row.size());
        }
        std::vector<std::int32_t> codes;
        codes.reserve(row.size());
        for (size_t c = 0; c < row.size(); ++c) {
            std::int32_t code = 0;
            if (!Platform::Json::AsInt(row[c], code)) {
                return Platform::Format("cell ({0}, {1}) is not an integer code", r, c);
            }
            codes.push_back(code);
        }
        out.push_back(std::move(codes));
    }
    return std::nullopt;
}

}  // namespace

// Negative sizes count as 0, since casting them straight to size_t would ask for a huge grid.
BoardShape BoardShapes::DefaultShape(std::int32_t rows, std::int32_t columns) {
    BoardShape shape;
    const size_t rowCount = rows > 0 ? static_cast<size_t>(rows) : 0;
    const size_t columnCount = columns > 0 ? static_cast<size_t>(columns) : 0;
    shape.LevelGenerationShape.assign(rowCount, std::vector<std::int32_t>(columnCount, 0));
    return shape;
}

BoardShape BoardShapes::GetShape(std::int32_t rows, std::int32_t columns, std::int32_t id) const {
    std::vector<const BoardShape*> ofSize;
    for (const auto& shape : shapes) {
        // Compares the real grid size, not the `rows` and `columns` numbers stored beside it.
        if (shape.Rows() == rows && shape.Columns() == columns) {
            ofSize.push_back(&shape);
        }
    }
    // With three shapes of the size, ids 1 and 2 pick the second and third, while 0 and 3 give the
    // full board. The empty test must come before the subtraction, which would wrap around at size
    // 0, and `id < 1` before the cast.
    if (ofSize.empty() || id < 1 || static_cast<size_t>(id) > ofSize.size() - 1) {
        return DefaultShape(rows, columns);
    }
    return *ofSize[static_cast<size_t>(id)];
}

BoardShapes BoardShapes::FromJson(const Platform::Json::Value& json) {
    BoardShapes database;
    if (!json.is_object()) {
        Log::Error("BoardShapes: the asset is not a JSON object; no board shapes");
        return database;
    }
    const Platform::Json::Value* list = Platform::Json::Find(json, "shapes");
    if (!list) {
        Log::Warning("BoardShapes: the asset has no shapes list; every board is full");
        return database;
    }
    if (!list->is_array()) {
        Log::Error("BoardShapes: shapes is not a list; every board is full");
        return database;
    }
    database.shapes.reserve(list->size());
    for (size_t i = 0; i < list->size(); ++i) {
        const auto& entry = (*list)[i];
        if (!entry.is_object()) {
            // Leaving an entry out moves later shapes of the same size down by one, so their ids
            // change too.
            Log::Warning(Platform::Format("BoardShapes: shape {0} is not an object and is left out", i));
            continue;
        }
        BoardShape shape;
        JsonReadProblems problems;
        JsonRecordReader reader(entry, problems, Platform::Format("shapes[{0}]", i));
        // Both numbers may be absent or wrong without losing the shape, because the grid alone
        // decides its size.
        reader.Int("rows", shape.rows);
        reader.Int("columns", shape.columns);
        const Platform::Json::Value* grid = reader.Field("LevelGenerationShape");
        std::optional<std::string> fault = grid ? ReadGrid(*grid, shape.LevelGenerationShape)
                                                : std::optional<std::string>("it has no cells");
        if (fault) {
            Log::Warning(Platform::Format("BoardShapes: shape {0} is left out: {1}", i, *fault));
            continue;
        }
        if (!problems.Empty()) {
            Log::Warning("BoardShapes: values of the wrong type keep their start values: " +
                         problems.Describe());
        }
        database.shapes.push_back(std::move(shape));
    }
    return database;
}
