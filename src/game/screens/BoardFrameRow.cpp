/*
 * Fits a row into the strip of frame above the board by carrying the strip's corners from world to
 * screen to canvas. Place does the whole calculation and records the screen size and board corner
 * it used; LateUpdate compares those records with the present values and calls Place again only
 * when one differs.
 */
#include "game/screens/BoardFrameRow.h"

#include <algorithm>
#include <cmath>

#include "logic/core/RunContext.h"
#include "platform/engine/Application.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"

namespace {

Platform::Vec2 CanvasPoint(const Engine::Camera& camera, const Engine::Canvas& canvas, Platform::Vec3 world) {
    const Platform::Vec3 screen = camera.WorldToScreenPoint(world);
    return canvas.ScreenToCanvas({screen.x, screen.y});
}

}  // namespace

void BoardFrameRow::LateUpdate() {
    if (!onFrame) {
        return;
    }
    const Engine::PixelSize size = Engine::Application::ScreenSize();
    const Platform::Vec2 screen{static_cast<float>(size.width), static_cast<float>(size.height)};
    const float tile = run.Geometry.TileSize();
    const Platform::Vec3 corner = run.Geometry.GetTilePosition(0, 0);
    // Tile positions are centres, so half a tile left and up from tile (0, 0) gives the board's
    // outer corner.
    const Platform::Vec2 topLeft{corner.x - tile * 0.5f, corner.y + tile * 0.5f};
    if (screen.x != lastScreen.x || screen.y != lastScreen.y || topLeft.x != lastTopLeft.x ||
        topLeft.y != lastTopLeft.y) {
        Place();
    }
}

void BoardFrameRow::Place() {
    auto* rect = Owner().GetComponent<Engine::RectTransform>();
    const Engine::Canvas* canvas = Owner().GetComponentInParent<Engine::Canvas>();
    const Engine::Camera* camera = Engine::Camera::Main();
    const float tile = run.Geometry.TileSize();
    // Returning before the records are written leaves a first placement pending, so LateUpdate
    // tries again next frame.
    if (!onFrame || !rect || !canvas || !camera || tile <= 0 || run.Geometry.Columns() <= 0) {
        return;
    }
    const Engine::PixelSize size = Engine::Application::ScreenSize();
    // Recorded before the size check below, so a frame too small for the row is not measured again
    // until something moves.
    lastScreen = {static_cast<float>(size.width), static_cast<float>(size.height)};
    const Platform::Vec3 corner = run.Geometry.GetTilePosition(0, 0);
    lastTopLeft = {corner.x - tile * 0.5f, corner.y + tile * 0.5f};
    const float right = lastTopLeft.x + tile * static_cast<float>(run.Geometry.Columns());
    const float top = lastTopLeft.y + tile * frameCells;
    // The frame's corners on the canvas (top-left origin, y down).
    const Platform::Vec2 a = CanvasPoint(*camera, *canvas, {lastTopLeft.x, top, 0});
    const Platform::Vec2 b = CanvasPoint(*camera, *canvas, {right, lastTopLeft.y, 0});
    const float width = std::abs(b.x - a.x) - 2 * margin;
    const float height = std::abs(b.y - a.y) - 2 * margin;
    if (width <= 0 || height <= 0) {
        return;
    }
    // Never above 1: a frame 65 high with contents of 130 gives 0.5, while a taller frame leaves
    // the row at full size.
    const float scale = std::min(1.0f, height / contentHeight);
    rect->AnchorMin = rect->AnchorMax = {0, 1};
    rect->Pivot = {0.5f, 0.5f};
    const Platform::Vec2 middle = canvas->CanvasToScreen({(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f});
    rect->AnchoredPosition = canvas->ScreenToTopLeftAnchored(middle);
    // The width is divided by the scale that is applied next: 700 at scale 0.5 becomes 1400, which
    // is drawn 700 wide.
    rect->SizeDelta = {width / scale, contentHeight};
    Owner().SetLocalScale({scale, scale, 1});
}
