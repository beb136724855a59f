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
    Detail::DrawSystem::Get().AddCanvas(*this);
}

Canvas::~Canvas() {
    Detail::DrawSystem::Get().RemoveCanvas(*this);
}

CanvasView Canvas::ViewFor(PixelSize screen) const {
    return Detail::CanvasViewForScreen(screen, ReferenceResolution);
}

Vec2 Canvas::ScreenToCanvas(Vec2 screen) const {
    const CanvasView view = ViewFor(Application::ScreenSize());
    return {(screen.x - view.Offset.x) / view.Scale, (screen.y - view.Offset.y) / view.Scale};
}

Vec2 Canvas::CanvasToScreen(Vec2 canvas) const {
    const CanvasView view = ViewFor(Application::ScreenSize());
    return {view.Offset.x + canvas.x * view.Scale, view.Offset.y + canvas.y * view.Scale};
}

}  // namespace Engine
