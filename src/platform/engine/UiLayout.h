#pragma once

// Internal: user-interface layout, drawing order and hit tests.

#include <vector>

#include "platform/engine/DrawList.h"
#include "platform/engine/MathTypes.h"

namespace Engine {
class Canvas;
class Component;
class GameObject;
class Graphic;
}  // namespace Engine

namespace Engine::Detail {

// The reference canvas fitted into a screen and grown to its shape; the insets give its safe area.
CanvasView CanvasViewForScreen(PixelSize screen, Vec2 reference = {1080, 1920}, ScreenInsets insets = {});
// The object's rectangle in its canvas (reference pixels, top-left origin, y down); false when the
// object is not under a canvas.
bool ComputeCanvasRect(const GameObject& object, Rect& out, const Canvas** canvas = nullptr);
// Every visible image and label, in drawing order.
void CollectUi(std::vector<UiDraw>& out);
// Every image with a picture under a canvas, shown or not, at its area as laid out now; an image a
// button shades while pressed is listed a second time in that shade.
std::vector<UiDraw> ImagesAhead();
// Raycast-target graphics under a screen point, top-most first.
std::vector<Graphic*> RaycastUi(Vec2 screen);
// The component that receives a pointer press at a screen point: the nearest pointer handler at or
// above the top-most user-interface graphic there (null when that graphic has none: it blocks), else
// a pointer handler on the first world collider under the point.
Component* FindPointerTarget(Vec2 screen);

}  // namespace Engine::Detail
