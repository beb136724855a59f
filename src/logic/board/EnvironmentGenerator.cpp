/*
 * Builds one environment cell for each board position from a grid of shape codes, then links every
 * non-block cell to the nearest non-block cell above it. Generate creates all cells before it
 * links them, because the links are raw pointers into cells the model owns. Replacing a cell later
 * leaves the link from below pointing at the old one until GenerateLinks runs again.
 */
#include "logic/board/EnvironmentGenerator.h"

#include "logic/board/GridModel.h"
#include "logic/levels/Level.h"
#include "logic/util/ArgumentNullError.h"

namespace MatchCore {

namespace {
constexpr int BlockCode = 1;
constexpr int GlassCode = 2;
}  // namespace

EnvironmentGenerator::EnvironmentGenerator(GridModel* model, const Level* level) : model(model) {
    ArgumentNullError::ThrowIfNull(model, "model");
    if (level) {
        data = level->ShapeCodes();
    }
}

EnvironmentGenerator::EnvironmentGenerator(GridModel* model, std::vector<std::vector<int>> data)
    : model(model), data(std::move(data)) {
    ArgumentNullError::ThrowIfNull(model, "model");
}

int EnvironmentGenerator::Code(int row, int column) const {
    // A shape smaller than the board leaves the missing cells ordinary.
    const auto r = static_cast<size_t>(row);
    const auto c = static_cast<size_t>(column);
    // Each row is measured on its own, so the shape's rows may differ in length.
    return r < data.size() && c < data[r].size() ? data[r][c] : 0;
}

void EnvironmentGenerator::Generate() {
    for (int row = 0; row < model->Rows(); ++row) {
        for (int column = 0; column < model->Columns(); ++column) {
            model->SetEnvironment(row, column, CreateEnvironmentCell(Code(row, column), row, column));
        }
    }
    GenerateLinks();
}

void EnvironmentGenerator::GenerateLinks() {
    for (int column = 0; column < model->Columns(); ++column) {
        std::vector<int> stack;
        for (int row = 0; row < model->Rows(); ++row) {
            // Rows are pushed top down and popped bottom up. With codes 0, 1, 2 in rows 0 to 2 the
            // stack holds 0 and 2, so row 2 links straight to row 0, past the block.
            if (Code(row, column) != BlockCode) {
                stack.push_back(row);
            }
        }
        if (stack.empty()) {
            continue;
        }
        int current = stack.back();
        stack.pop_back();
        while (!stack.empty()) {
            const int above = stack.back();
            stack.pop_back();
            model->Environments(current, column)->Previous = model->Environments(above, column);
            current = above;
        }
    }
}

std::unique_ptr<EnvironmentCell> EnvironmentGenerator::CreateEnvironmentCell(int type, int row, int column) {
    if (type == GlassCode) {
        return std::make_unique<GlassCell>(row, column);
    }
    if (type == BlockCode) {
        return std::make_unique<BlockCell>(row, column);
    }
    // Every code other than 1 and 2 ends up here.
    return std::make_unique<OrdinaryCell>(row, column);
}

}  // namespace MatchCore
