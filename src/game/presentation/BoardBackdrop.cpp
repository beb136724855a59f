/*
 * Builds the board's floor and top frame once from the model and then only switches the frame on
 * or off. Start lays one plate per cell, placed by the run's geometry, and collects the frame's
 * pieces in a list. LateUpdate compares the camera's wide state with the last one shown and calls
 * ShowFrame on a change. The plates are children of this component's object and are not updated
 * when the model changes later.
 */
#include "game/presentation/BoardBackdrop.h"

#include <algorithm>

#include "game/presentation/BoardCamera.h"
#include "logic/board/GridModel.h"
#include "logic/core/RunContext.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRenderer.h"

namespace {

// Puts the plate at depth 0, so the sort order alone is given to decide what covers what, and
// returns the object for callers that mirror or hide it.
Engine::GameObject* AddPlate(Engine::GameObject& parent, const std::string& name, const std::string& sprite,
                             Platform::Vec3 position, Platform::Vec2 size, int sortOrder) {
    Engine::GameObject* plate = Engine::GameObject::Create(name, &parent);
    plate->SetPosition({position.x, position.y, 0});
    auto* renderer = plate->AddComponent<Engine::SpriteRenderer>();
    renderer->SetSprite(sprite);
    renderer->SetSize(size);
    renderer->SortOrder = sortOrder;
    return plate;
}

}  // namespace

// Without a model nothing is made, and the empty frame list then keeps LateUpdate idle.
void BoardBackdrop::Start() {
    const MatchCore::GridModel* model = run.Container.Model;
    if (!model) {
        return;
    }
    const float size = run.Geometry.TileSize();
    const Platform::Vec2 cellSize{size, size};
    for (int row = 0; row < model->Rows(); ++row) {
        for (int column = 0; column < model->Columns(); ++column) {
            const MatchCore::EnvironmentCell* cell = model->Environments(row, column);
            const Platform::Vec3 position = run.Geometry.GetTilePosition(row, column);
            // A missing cell is not treated as a block: the cast below yields null for it too, so
            // it gets the plain cell plate.
            if (cell && !cell->IsTileHolder()) {
                AddPlate(Owner(), "Block", blockSprite, position, cellSize,
                         blockSortOrder >= 0 ? blockSortOrder : sortOrder + 1);
            } else if (dynamic_cast<const MatchCore::GlassCell*>(cell)) {
                // Glass is a cell style of its own, under the tile: the tile keeps its full colour.
                AddPlate(Owner(), "Glass", glassSprite, position, cellSize, sortOrder);
            } else {
                AddPlate(Owner(), "Cell", cellSprite, position, cellSize, sortOrder);
            }
        }
    }
    // The frame is optional; without a height or a sprite the list stays empty.
    if (frameCells <= 0 || frameSprite.empty()) {
        return;
    }
    const float height = frameCells * size;
    const float width = size * static_cast<float>(model->Columns());
    const float endWidth = height * 0.5f;
    const Platform::Vec3 topLeft = run.Geometry.GetTilePosition(0, 0);
    // GetTilePosition gives a cell's centre, so half a tile up is the board's top edge and half
    // the frame's height more is the frame's centre. With tiles of 1 and a frame one cell high, y
    // is the top row's centre plus 1.
    const float y = topLeft.y + size * 0.5f + height * 0.5f;
    const float left = topLeft.x - size * 0.5f;
    if (frameEndSprite.empty()) {
        frame.push_back(AddPlate(Owner(), "Frame", frameSprite, {left + width * 0.5f, y, 0}, {width, height},
                                 frameSortOrder));
    } else {
        // The rounded ends sit inside the board's width, so the frame is never wider than the board
        // (a board that fills the screen would have its frame cut off at the screen's edges).
        // The middle reaches a little under each end, so no seam shows between them.
        const float middle = std::max(0.0f, width - 1.8f * endWidth);
        // With 8 columns of size 1 and a height of 1, each end is 0.5 wide and the middle 8 - 0.9
        // = 7.1. The gap between the ends is 7, so the middle runs 0.05 under each.
        frame.push_back(AddPlate(Owner(), "Frame", frameSprite, {left + width * 0.5f, y, 0}, {middle, height},
                                 frameSortOrder));
        frame.push_back(AddPlate(Owner(), "FrameLeft", frameEndSprite, {left + endWidth * 0.5f, y, 0},
                                 {endWidth, height}, frameSortOrder));
        Engine::GameObject* right =
            AddPlate(Owner(), "FrameRight", frameEndSprite, {left + width - endWidth * 0.5f, y, 0},
                     {endWidth, height}, frameSortOrder);
        // The negative x scale flips the left end's art in place, so one sprite serves both sides.
        right->SetLocalScale({-1, 1, 1});
        frame.push_back(right);
    }
    // Applies the camera's state at once, so a wide screen does not start with the frame showing.
    // Without a camera the frame is shown.
    ShowFrame(!(boardCamera && boardCamera->Wide()));
}

void BoardBackdrop::LateUpdate() {
    if (frame.empty()) {
        return;
    }
    const bool shown = !(boardCamera && boardCamera->Wide());
    // The pieces are touched only when the state changes, not on each frame.
    if (shown != frameShown) {
        ShowFrame(shown);
    }
}

// Stores the state along with switching the pieces, because LateUpdate and FrameShown rely on the
// two agreeing.
void BoardBackdrop::ShowFrame(bool shown) {
    frameShown = shown;
    for (Engine::GameObject* piece : frame) {
        piece->SetActive(shown);
    }
}
