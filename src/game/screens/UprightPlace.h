#pragma once

#include "platform/engine/Label.h"
#include "platform/engine/RectTransform.h"

// Where a piece of the screen was built, kept by the layouts that move it while the canvas is wide
// (WideLayout, HudPlacement) to put it back when the screen is upright again: its anchors, position,
// size and scale, and for a label the text size (a label's text does not follow the scale).
struct UprightPlace {
    Platform::Vec2 anchorMin;
    Platform::Vec2 anchorMax;
    Platform::Vec2 position;
    Platform::Vec2 size;
    Platform::Vec3 scale{1, 1, 1};
    float fontSize = 0;

    static UprightPlace Of(const Engine::RectTransform& rect, const Engine::Label* label = nullptr);
    // Puts the piece, and the label's text size, back where this record says.
    void PutBack(Engine::RectTransform& rect, Engine::Label* label = nullptr) const;
};
