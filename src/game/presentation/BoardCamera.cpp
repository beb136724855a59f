#include "game/presentation/BoardCamera.h"

#include <algorithm>

#include "logic/core/RunContext.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"

void BoardCamera::Awake() {
    const int rows = RunContext::Current().Geometry.Rows();
    const float centreY = (RunContext::Current().Geometry.GetTilePosition(0, 0).y +
                           RunContext::Current().Geometry.GetTilePosition(rows - 1, 0).y) *
                          0.5f;
    fit = BoardFit::Fit(rows, RunContext::Current().Geometry.Columns(),
                        RunContext::Current().Geometry.TileSize(), centreY, area);
    applied = {};
    Apply();
}

void BoardCamera::LateUpdate() {
    if (Engine::Application::ScreenSize() != applied) {
        Apply();
    }
}

void BoardCamera::Apply() {
    applied = Engine::Application::ScreenSize();
    if (!camera || applied.width <= 0 || applied.height <= 0 || fit.cameraHalfHeight <= 0) {
        return;
    }
    // The canvas is fitted whole and centred; the world follows its scale, so a cell shows at the
    // fitted size on the canvas and the board stays under the interface that frames it.
    const float width = static_cast<float>(applied.width);
    const float height = static_cast<float>(applied.height);
    const float canvasScale = std::min(width / 1080.0f, height / area.canvasHeight);
    const float canvasPixels = area.canvasHeight * canvasScale;
    camera->OrthographicSize = fit.cameraHalfHeight * height / canvasPixels;
    camera->Owner().SetPosition({0, fit.cameraY, 0});
    // Covers keep the canvas's shape (the background is a portrait picture) and overfill the view a
    // little, so that no edge shows while a resize settles.
    const float viewHeight = camera->OrthographicSize * 2;
    const float viewWidth = viewHeight * width / height;
    const float portrait = 1080.0f / area.canvasHeight;
    const Platform::Vec2 size{std::max(viewWidth, viewHeight * portrait) * 1.05f,
                              std::max(viewHeight, viewWidth / portrait) * 1.05f};
    for (Engine::SpriteRenderer* cover : covers) {
        if (cover) {
            cover->Owner().SetPosition({0, fit.cameraY, 0});
            cover->SetSize(size);
        }
    }
}
