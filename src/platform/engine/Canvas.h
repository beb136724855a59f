#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/DrawList.h"
#include "platform/engine/MathTypes.h"

namespace Engine {

// The root of a user interface: a reference canvas (1080 x 1920, portrait) fitted whole into the
// screen and centred (letterboxing). Its children with a RectTransform are laid out inside it.
class Canvas : public Component {
public:
    static constexpr std::uint8_t Roles = RoleBit(ComponentRole::Canvas);

    Canvas();
    Canvas(const Canvas& other);
    ~Canvas() override;

    Vec2 ReferenceResolution{1080, 1920};
    // Canvases are drawn (and hit) in this order, lower first; equal orders in scene order.
    int SortOrder = 0;

    // How this canvas maps onto a screen of the given size.
    CanvasView ViewFor(PixelSize screen) const;
    // Screen pixels to reference-canvas pixels (top-left origin, y down) for the current screen.
    Vec2 ScreenToCanvas(Vec2 screen) const;
    Vec2 CanvasToScreen(Vec2 canvas) const;
};

}  // namespace Engine
