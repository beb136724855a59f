#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"

namespace Engine {

// The placement of a user-interface element inside its parent's rectangle (or the canvas).
// Anchors and pivot are fractions of the parent's rectangle with y up (0 bottom, 1 top); the anchored
// position is the pivot's offset from its anchor point, in reference pixels, y up. The object's local
// position adds a further offset and its local scale scales the element (and its children) about the
// pivot.
class RectTransform : public Component {
public:
    static constexpr std::uint8_t Roles = RoleBit(ComponentRole::RectTransform);

    Vec2 AnchorMin{0.5f, 0.5f};
    Vec2 AnchorMax{0.5f, 0.5f};
    Vec2 Pivot{0.5f, 0.5f};
    Vec2 AnchoredPosition;
    Vec2 SizeDelta{100, 100};

    // Stretches over the whole parent rectangle.
    void Stretch();
    // The element's final rectangle in reference-canvas pixels (top-left origin, y down), parents and
    // scales applied; empty when it is not under a canvas.
    Rect CanvasRect() const;
};

}  // namespace Engine
