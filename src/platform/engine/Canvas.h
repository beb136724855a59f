#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/DrawList.h"
#include "platform/engine/MathTypes.h"

namespace Engine {

// The root of a user interface: a reference canvas (1080 x 1920, portrait) fitted whole into the
// screen and grown along the screen's longer side to its shape, so it covers the screen without bands.
// Its children with a RectTransform are laid out inside its safe area (clear of notches and home bars).
class Canvas : public Component {
public:
    static constexpr std::uint8_t Roles = RoleBit(ComponentRole::Canvas);

    Canvas();
    Canvas(const Canvas& other);
    ~Canvas() override;

    Vec2 ReferenceResolution{1080, 1920};
    // Canvases are drawn (and hit) in this order, lower first; equal orders in scene order.
    int SortOrder = 0;

    // How a canvas of the reference size maps onto a screen of the given size, with the current insets.
    static CanvasView ViewOfScreen(PixelSize screen, Vec2 reference = {1080, 1920});
    // How this canvas maps onto a screen of the given size.
    CanvasView ViewFor(PixelSize screen) const;
    // The canvas's size in its own pixels on the current screen: the reference grown to the screen's shape.
    Vec2 Size() const;
    // The part of it clear of the screen's insets (canvas pixels, top-left origin, y down).
    Rect SafeArea() const;
    // Screen pixels to reference-canvas pixels (top-left origin, y down) for the current screen.
    Vec2 ScreenToCanvas(Vec2 screen) const;
    Vec2 CanvasToScreen(Vec2 canvas) const;
    // The anchored position (y up) that puts the pivot of a direct child anchored at the top-left
    // corner on this screen point; the corner is the safe area's.
    Vec2 ScreenToTopLeftAnchored(Vec2 screen) const;
};

}  // namespace Engine
