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
    // The canvas covers the window; the element is stretched over the canvas's safe area, so it is
    // grown (and moved, when the insets differ) to the window, at least as large on both axes.
    const Platform::Vec2 window = canvas->Size();
    const Engine::Rect safe = canvas->SafeArea();
    const Platform::Vec2 reference = canvas->ReferenceResolution;
    const float shape = reference.x / reference.y;
    const float width = std::max(window.x, window.y * shape);
    const float height = std::max(window.y, window.x / shape);
    // Stretched over the safe area: the size delta is what the element adds to the area's size.
    rect->SizeDelta = {width - safe.width, height - safe.height};
    rect->AnchoredPosition = {window.x * 0.5f - (safe.x + safe.width * 0.5f),
                              (safe.y + safe.height * 0.5f) - window.y * 0.5f};
}
