/*
 * Sets an element to fill its parent, and gets its final canvas rectangle from the layout code,
 * starting at its owner.
 */
#include "platform/engine/RectTransform.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/UiLayout.h"

namespace Engine {

void RectTransform::Stretch() {
    AnchorMin = {0, 0};
    AnchorMax = {1, 1};
    SizeDelta = {0, 0};
    AnchoredPosition = {0, 0};
}

Rect RectTransform::CanvasRect() const {
    Rect rect;
    Detail::ComputeCanvasRect(Owner(), rect);
    return rect;
}

}  // namespace Engine
