#include "game/presentation/BoardCamera.h"

#include <algorithm>

#include "logic/core/RunContext.h"
#include "platform/engine/Application.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"

void BoardCamera::Awake() {
    applied = {};
    Apply();
}

void BoardCamera::LateUpdate() {
    if (Engine::Application::ScreenSize() != applied || Engine::Application::SafeInsets() != appliedInsets) {
        Apply();
    }
}

void BoardCamera::Apply() {
    applied = Engine::Application::ScreenSize();
    appliedInsets = Engine::Application::SafeInsets();
    if (!camera || applied.width <= 0 || applied.height <= 0) {
        return;
    }
    // The interface canvas on this screen: the board is laid out in its pixels, and the world follows
    // its scale, so the board stays under the interface that frames it.
    const Engine::CanvasView view = Engine::Canvas::ViewOfScreen(applied);
    const BoardCanvas canvas{view.ReferenceSize.x, view.ReferenceSize.y, view.SafeArea.x,
                             view.SafeArea.y,      view.SafeArea.width,  view.SafeArea.height};
    wide = layout.Wide(canvas.width);
    const int rows = run.Geometry.Rows();
    const int columns = run.Geometry.Columns();
    const Platform::Vec3 first = run.Geometry.GetTilePosition(0, 0);
    const Platform::Vec3 last = run.Geometry.GetTilePosition(rows - 1, columns - 1);
    fit = BoardFit::Fit(rows, columns, run.Geometry.TileSize(), (first.y + last.y) * 0.5f,
                        BoardFit::AreaFor(layout, canvas), (first.x + last.x) * 0.5f);
    if (fit.cameraHalfHeight <= 0) {
        return;
    }
    boardLeft = fit.centreX - fit.tilePixels * static_cast<float>(columns) * 0.5f;
    camera->OrthographicSize = fit.cameraHalfHeight;
    camera->Owner().SetPosition({fit.cameraX, fit.cameraY, 0});
    // Covers keep the reference's shape (the background is a portrait picture) and overfill the view a
    // little, so that no edge shows while a resize settles.
    const float width = static_cast<float>(applied.width);
    const float height = static_cast<float>(applied.height);
    const float viewHeight = camera->OrthographicSize * 2;
    const float viewWidth = viewHeight * width / height;
    const float portrait = 1080.0f / 1920.0f;
    const Platform::Vec2 size{std::max(viewWidth, viewHeight * portrait) * 1.05f,
                              std::max(viewHeight, viewWidth / portrait) * 1.05f};
    for (Engine::SpriteRenderer* cover : covers) {
        if (cover) {
            cover->Owner().SetPosition({fit.cameraX, fit.cameraY, 0});
            cover->SetSize(size);
        }
    }
}
