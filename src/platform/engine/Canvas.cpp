/*
 * Keeps each canvas listed with the draw system from construction to destruction, enabled or not,
 * and converts points between the screen and the canvas. Every conversion first works out a fresh
 * view from the current screen size and safe insets, so nothing has to be updated after a resize.
 */
#include "platform/engine/Canvas.h"

#include "platform/engine/Application.h"
#include "platform/engine/DrawSystem.h"
#include "platform/engine/UiLayout.h"

namespace Engine {

Canvas::Canvas() {
    Detail::DrawSystem::Get().AddCanvas(*this);
}

Canvas::Canvas(const Canvas& other)
    : Component(other), ReferenceResolution(other.ReferenceResolution), SortOrder(other.SortOrder) {
    // A copy is a canvas of its own and must register itself, because the default constructor does
    // not run for it.
    Detail::DrawSystem::Get().AddCanvas(*this);
}

Canvas::~Canvas() {
    Detail::DrawSystem::Get().RemoveCanvas(*this);
}

CanvasView Canvas::ViewOfScreen(PixelSize screen, Vec2 reference) {
    return Detail::CanvasViewForScreen(screen, reference, Application::SafeInsets());
}

CanvasView Canvas::ViewFor(PixelSize screen) const {
    return Detail::CanvasViewForScreen(screen, ReferenceResolution, Application::SafeInsets());
}

Vec2 Canvas::Size() const {
    return ViewFor(Application::ScreenSize()).ReferenceSize;
}

Rect Canvas::SafeArea() const {
    return ViewFor(Application::ScreenSize()).SafeArea;
}

Vec2 Canvas::ScreenToCanvas(Vec2 screen) const {
    const CanvasView view = ViewFor(Application::ScreenSize());
    return {(screen.x - view.Offset.x) / view.Scale, (screen.y - view.Offset.y) / view.Scale};
}

Vec2 Canvas::ScreenToTopLeftAnchored(Vec2 screen) const {
    const CanvasView view = ViewFor(Application::ScreenSize());
    const Vec2 point{(screen.x - view.Offset.x) / view.Scale, (screen.y - view.Offset.y) / view.Scale};
    // Measured from the safe area's corner with y turned upwards: with the corner at (0, 100),
    // canvas point (50, 300) gives (50, -200).
    return {point.x - view.SafeArea.x, view.SafeArea.y - point.y};
}

Vec2 Canvas::CanvasToScreen(Vec2 canvas) const {
    const CanvasView view = ViewFor(Application::ScreenSize());
    return {view.Offset.x + canvas.x * view.Scale, view.Offset.y + canvas.y * view.Scale};
}

}  // namespace Engine
