/*
 * Works out where interface elements lie and uses that for drawing and for hit tests. A node's
 * rectangle is derived from its parent's, starting at the root canvas's safe area: Walk does this
 * downwards for a whole tree, while ComputeCanvasRect climbs from one object to its root canvas
 * and replays the same steps for that chain alone. Layout runs with y up and is flipped to y down
 * when a rectangle is handed out. Drawing and ray casts share one visiting order, so the last
 * graphic hit is the top-most. No rectangle is cached; each call lays out afresh from the current
 * transforms.
 */
#include "platform/engine/UiLayout.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "platform/engine/Application.h"
#include "platform/engine/BoxCollider2D.h"
#include "platform/engine/Button.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/DrawSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Label.h"
#include "platform/engine/Physics2D.h"
#include "platform/engine/PointerHandler.h"
#include "platform/engine/RectTransform.h"

namespace Engine::Detail {

namespace {

// The first component of the object with this engine role (not being destroyed), or null.
Component* WithRole(const GameObject& object, ComponentRole role) {
    // Callers static_cast the result to the class that belongs to the role, without a run-time
    // check, so a component may report a role only if it is of that class.
    for (const auto& component : object.Components()) {
        if (component->HasRole(role) && !component->IsDestroyed()) {
            return component.get();
        }
    }
    return nullptr;
}

// A node's content space: canvas point (y up) = offset + scale * content point.
struct Space {
    // Scaling is kept apart from the rectangle: children's anchors and sizes are worked out in
    // unscaled content units, and the accumulated scale is applied at the end, in ToCanvasRect.
    Vec2 offset;
    Vec2 scale{1, 1};
    Rect content;  // x, y = bottom-left corner (y up)
};

// The canvas's children are laid out in its safe area (y up); the canvas itself spans the window.
Space RootSpace(const CanvasView& view) {
    Space space;
    const Rect& safe = view.SafeArea;
    // SafeArea has y down, so its bottom edge with y up is the canvas height less its top and its
    // height: 1920 - 100 - 1770 = 50.
    space.content = {safe.x, view.ReferenceSize.y - safe.y - safe.height, safe.width, safe.height};
    return space;
}

CanvasView CurrentView(const Canvas& canvas) {
    return canvas.ViewFor(Application::ScreenSize());
}

Space ChildSpace(const Space& parent, const GameObject& node) {
    const auto* rect = static_cast<const RectTransform*>(WithRole(node, ComponentRole::RectTransform));
    if (rect == nullptr) {
        return parent;  // plain objects pass their parent's rectangle through
    }
    const Rect& p = parent.content;
    const Vec2 anchorMin{p.x + rect->AnchorMin.x * p.width, p.y + rect->AnchorMin.y * p.height};
    const Vec2 anchorMax{p.x + rect->AnchorMax.x * p.width, p.y + rect->AnchorMax.y * p.height};
    // Anchors are fractions of the parent's rectangle and SizeDelta is added to the span between
    // them. With anchors 0 and 1 in a parent 1000 wide, a SizeDelta of -40 gives a width of 960;
    // with both anchors at 0.5 the width is SizeDelta itself.
    const Vec2 size{anchorMax.x - anchorMin.x + rect->SizeDelta.x,
                    anchorMax.y - anchorMin.y + rect->SizeDelta.y};
    const Vec3 offset = node.LocalPosition();
    // The pivot point is the Pivot fraction of the span between the anchors, moved by
    // AnchoredPosition and also by the object's own local position.
    const Vec2 pivot{
        anchorMin.x + (anchorMax.x - anchorMin.x) * rect->Pivot.x + rect->AnchoredPosition.x + offset.x,
        anchorMin.y + (anchorMax.y - anchorMin.y) * rect->Pivot.y + rect->AnchoredPosition.y + offset.y};
    const Vec3 k = node.LocalScale();
    Space space;
    // Places the rectangle so that its own Pivot fraction falls on that point: a pivot at 500, a
    // width of 200 and a Pivot of 0.5 put the left edge at 400.
    space.content = {pivot.x - size.x * rect->Pivot.x, pivot.y - size.y * rect->Pivot.y, size.x, size.y};
    // Keeps the pivot still while the node scales around it. With a parent offset of 0, a parent
    // scale of 1, a pivot at 500 and k = 0.5, the offset becomes 250, and 250 + 0.5 * 500 is 500
    // again.
    space.offset = {parent.offset.x + parent.scale.x * pivot.x * (1 - k.x),
                    parent.offset.y + parent.scale.y * pivot.y * (1 - k.y)};
    space.scale = {parent.scale.x * k.x, parent.scale.y * k.y};
    return space;
}

// The content rectangle on the canvas, flipped to y down.
Rect ToCanvasRect(const Space& space, float canvasHeight) {
    float x0 = space.offset.x + space.scale.x * space.content.x;
    float x1 = space.offset.x + space.scale.x * (space.content.x + space.content.width);
    float y0 = space.offset.y + space.scale.y * space.content.y;
    float y1 = space.offset.y + space.scale.y * (space.content.y + space.content.height);
    // A negative scale mirrors the rectangle and reverses its edges; swapping them keeps width and
    // height from turning negative, which the size checks and hit tests rely on.
    if (x1 < x0) {
        std::swap(x0, x1);
    }
    if (y1 < y0) {
        std::swap(y0, y1);
    }
    return {x0, canvasHeight - y1, x1 - x0, y1 - y0};
}

bool HasCanvasAbove(const GameObject& object) {
    // The search starts at the parent, so a canvas on the object itself does not count. This is
    // how a nested canvas is told from a root one.
    for (const GameObject* at = object.Parent(); at != nullptr; at = at->Parent()) {
        if (WithRole(*at, ComponentRole::Canvas) != nullptr) {
            return true;
        }
    }
    return false;
}

// Visits the node's own graphics first, then its children in index order, so children come after,
// and thus on top of, their parent. CollectUi writes this order out and RaycastUi reverses it;
// changing it changes both.
template <typename Visit>
void Walk(const GameObject& node, const Space& space, float canvasHeight, Visit& visit) {
    // An inactive node ends the descent, so its whole subtree is neither drawn nor hit.
    if (!node.ActiveInHierarchy()) {
        return;
    }
    const Rect rect = ToCanvasRect(space, canvasHeight);
    for (const auto& component : node.Components()) {
        // The node is active: an enabled graphic on it is drawn.
        if (component->HasRole(ComponentRole::Graphic) && component->Enabled() && !component->IsDestroyed()) {
            visit(static_cast<const Graphic&>(*component), rect);
        }
    }
    for (size_t i = 0; i < node.ChildCount(); ++i) {
        const GameObject& child = *node.Child(i);
        Walk(child, ChildSpace(space, child), canvasHeight, visit);
    }
}

}  // namespace

CanvasView CanvasViewForScreen(PixelSize screen, Vec2 reference, ScreenInsets insets) {
    CanvasView view;
    view.ReferenceSize = reference;
    view.SafeArea = {0, 0, reference.x, reference.y};
    const float w = static_cast<float>(screen.width);
    const float h = static_cast<float>(screen.height);
    // Guards the divisions below. Such a screen gets the plain reference rectangle, all of it
    // safe, with Scale left at its default.
    if (w <= 0 || h <= 0 || reference.x <= 0 || reference.y <= 0) {
        return view;
    }
    // The reference fits whole; the canvas grows along the other axis to the window's shape, so there
    // are no bands: elements anchored to an edge sit on the window's edge.
    view.Scale = std::min(w / reference.x, h / reference.y);
    // A 1080 x 2400 window with a 1080 x 1920 reference has Scale min(1, 1.25) = 1, so the canvas
    // grows to 1080 x 2400. The max keeps rounding in the division from making the other axis
    // slightly smaller than the reference.
    view.ReferenceSize = {std::max(reference.x, w / view.Scale), std::max(reference.y, h / view.Scale)};
    // Insets that are not finite, negative or that leave less than half the window count as none.
    auto clean = [](float inset, float span) {
        // Each side may take less than a quarter, so two opposite insets together leave more than
        // half. On a span of 2000 an inset of 499 counts, while one of 500 is dropped to 0, not
        // clamped.
        return std::isfinite(inset) && inset > 0 && inset < span * 0.25f ? inset : 0.0f;
    };
    // Insets come in screen pixels; dividing by Scale turns them into canvas units.
    const float top = clean(insets.top, h) / view.Scale;
    const float bottom = clean(insets.bottom, h) / view.Scale;
    const float left = clean(insets.left, w) / view.Scale;
    const float right = clean(insets.right, w) / view.Scale;
    view.SafeArea = {left, top, view.ReferenceSize.x - left - right, view.ReferenceSize.y - top - bottom};
    return view;
}

// Active and enabled states are not looked at, so hidden objects can be measured too; ImagesAhead
// depends on that.
bool ComputeCanvasRect(const GameObject& object, Rect& out, const Canvas** canvasOut) {
    std::vector<const GameObject*> chain;
    const Canvas* canvas = nullptr;
    for (const GameObject* at = &object; at != nullptr; at = at->Parent()) {
        chain.push_back(at);
        // A nested canvas does not end the climb: it is passed over like a plain node until the
        // root canvas is found.
        if (const auto* found = static_cast<const Canvas*>(WithRole(*at, ComponentRole::Canvas));
            found != nullptr && !HasCanvasAbove(*at)) {
            canvas = found;
            break;
        }
    }
    if (canvas == nullptr) {
        // On failure the rectangle is cleared but canvasOut is left untouched, so callers must
        // check the result or preset their pointer.
        out = {};
        return false;
    }
    const CanvasView view = CurrentView(*canvas);
    Space space = RootSpace(view);
    // The last entry of the chain is the canvas, whose space is already RootSpace, so the loop
    // starts one below it. For the canvas object itself the loop does not run and the result is
    // the safe area.
    for (auto it = chain.rbegin() + 1; it != chain.rend(); ++it) {
        space = ChildSpace(space, **it);
    }
    out = ToCanvasRect(space, view.ReferenceSize.y);
    if (canvasOut != nullptr) {
        *canvasOut = canvas;
    }
    return true;
}

void CollectUi(std::vector<UiDraw>& out) {
    size_t count = 0;
    auto visit = [&out, &count](const Graphic& graphic, const Rect& rect) {
        // Records from the previous call are overwritten in place instead of cleared, so their
        // strings can reuse memory. A field that a branch does not set keeps its old value.
        if (count == out.size()) {
            out.emplace_back();
        }
        UiDraw& draw = out[count++];
        draw.Object = graphic.Owner().Id();
        draw.Area = rect;
        draw.Tint = graphic.Tint();
        draw.RaycastTarget = graphic.RaycastTarget;
        if (graphic.HasRole(ComponentRole::Image)) {
            const auto* image = static_cast<const Image*>(&graphic);
            draw.Type = UiDraw::Kind::Image;
            draw.Asset = image->Sprite();
            draw.FillAmount = image->FillAmount();
            draw.Slice = image->Slice();
            draw.Text.clear();
            draw.FontSize = 0;
        } else if (graphic.HasRole(ComponentRole::Label)) {
            const auto* label = static_cast<const Label*>(&graphic);
            draw.Type = UiDraw::Kind::Text;
            draw.Asset = label->Font;
            draw.FillAmount = 1;
            draw.Slice = {};
            draw.Text = label->Text();
            draw.FontSize = label->FontSize;
            draw.Align = label->Align;
        } else {
            // Gives back the slot taken above, so the next graphic overwrites it or the final
            // resize drops it.
            --count;  // a graphic kind nothing draws
        }
    };
    for (Canvas* canvas : DrawSystem::Get().RootCanvases()) {
        const CanvasView view = CurrentView(*canvas);
        Walk(canvas->Owner(), RootSpace(view), view.ReferenceSize.y, visit);
    }
    // Cuts off records left over from an earlier, longer list.
    out.resize(count);
}

std::vector<UiDraw> ImagesAhead() {
    std::vector<UiDraw> images;
    std::unordered_set<const Graphic*> pressable;
    for (const Button* button : FindObjectsOfType<Button>(true)) {
        pressable.insert(button->TargetGraphic);
    }
    for (const Image* image : FindObjectsOfType<Image>(true)) {
        Rect area;
        if (image->Sprite().empty() || !ComputeCanvasRect(image->Owner(), area) || area.width <= 0 ||
            area.height <= 0) {
            continue;
        }
        UiDraw& draw = images.emplace_back();
        draw.Type = UiDraw::Kind::Image;
        draw.Object = image->Owner().Id();
        draw.Area = area;
        draw.Asset = image->Sprite();
        draw.Tint = image->Tint();
        // Alpha is set to 1 before the pressed copy is made, so the pressed shade is derived from
        // the opaque tint even if the image is faded at the moment.
        draw.Tint.a = 1;
        if (pressable.count(image) > 0) {
            // The copy is made before the push because draw refers into images: growing the vector
            // may move its elements and leave that reference dangling.
            UiDraw pressed = draw;
            pressed.Tint = Button::PressedTint(draw.Tint);
            images.push_back(std::move(pressed));
        }
    }
    return images;
}

std::vector<Graphic*> RaycastUi(Vec2 screen) {
    std::vector<Graphic*> hits;
    for (Canvas* canvas : DrawSystem::Get().RootCanvases()) {
        // Converted once per canvas, since each canvas has its own scale and offset.
        const Vec2 point = canvas->ScreenToCanvas(screen);
        auto visit = [&hits, point](const Graphic& graphic, const Rect& rect) {
            // Tint plays no part, so a fully transparent graphic still takes the tap as long as it
            // is a raycast target.
            if (graphic.RaycastTarget && rect.Contains(point)) {
                hits.push_back(const_cast<Graphic*>(&graphic));
            }
        };
        const CanvasView view = CurrentView(*canvas);
        Walk(canvas->Owner(), RootSpace(view), view.ReferenceSize.y, visit);
    }
    std::reverse(hits.begin(), hits.end());
    return hits;
}

Component* FindPointerTarget(Vec2 screen) {
    const std::vector<Graphic*> hits = RaycastUi(screen);
    if (!hits.empty()) {
        // Only the top-most hit counts. Climbing through the parents lets a label on a button hand
        // the press to that button; a disabled handler is passed over and the search goes on above
        // it.
        for (const GameObject* at = &hits.front()->Owner(); at != nullptr; at = at->Parent()) {
            for (const auto& component : at->Components()) {
                if (component->HasRole(ComponentRole::PointerHandler) && component->IsActiveAndEnabled()) {
                    return component.get();
                }
            }
        }
        return nullptr;
    }
    const Camera* camera = Camera::Main();
    if (camera == nullptr) {
        return nullptr;
    }
    const Vec3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    const BoxCollider2D* collider = Physics2D::OverlapPoint({world.x, world.y});
    if (collider == nullptr) {
        return nullptr;
    }
    // Unlike the interface search above, this looks only at the collider's own object, not at its
    // parents.
    for (const auto& component : collider->Owner().Components()) {
        if (component->HasRole(ComponentRole::PointerHandler) && component->IsActiveAndEnabled()) {
            return component.get();
        }
    }
    return nullptr;
}

}  // namespace Engine::Detail
