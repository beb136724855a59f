#include "game/screens/ScreenFill.h"

#include <algorithm>

#include "platform/engine/Application.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"

void ScreenFill::Awake() {
    Apply();
}

void ScreenFill::LateUpdate() {
    if (Engine::Application::ScreenSize() != applied) {
        Apply();
    }
}

void ScreenFill::Apply() {
    applied = Engine::Application::ScreenSize();
    auto* rect = Owner().GetComponent<Engine::RectTransform>();
    const auto* canvas = Owner().GetComponentInParent<Engine::Canvas>();
    if (!rect || !canvas || applied.width <= 0 || applied.height <= 0) {
        return;
    }
    // The window's corners in canvas pixels: the canvas is fitted whole and centred, so the visible
    // area is centred on it and at least as large on both axes.
    const Platform::Vec2 topLeft = canvas->ScreenToCanvas({0, 0});
    const Platform::Vec2 bottomRight =
        canvas->ScreenToCanvas({static_cast<float>(applied.width), static_cast<float>(applied.height)});
    const float visibleWidth = bottomRight.x - topLeft.x;
    const float visibleHeight = bottomRight.y - topLeft.y;
    const Platform::Vec2 reference = canvas->ReferenceResolution;
    const float shape = reference.x / reference.y;
    const float width = std::max(visibleWidth, visibleHeight * shape);
    const float height = std::max(visibleHeight, visibleWidth / shape);
    // Stretched over the canvas: the size delta is what the element adds to the canvas's size.
    rect->SizeDelta = {width - reference.x, height - reference.y};
}
