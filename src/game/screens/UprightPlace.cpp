/*
 * Of copies a piece's layout values into a record and PutBack writes the same ones back.
 */
#include "game/screens/UprightPlace.h"

#include "platform/engine/GameObject.h"

UprightPlace UprightPlace::Of(const Engine::RectTransform& rect, const Engine::Label* label) {
    return {rect.AnchorMin,
            rect.AnchorMax,
            rect.AnchoredPosition,
            rect.SizeDelta,
            rect.Owner().LocalScale(),
            label ? label->FontSize : 0.0f};
}

void UprightPlace::PutBack(Engine::RectTransform& rect, Engine::Label* label) const {
    rect.AnchorMin = anchorMin;
    rect.AnchorMax = anchorMax;
    rect.AnchoredPosition = position;
    rect.SizeDelta = size;
    rect.Owner().SetLocalScale(scale);
    if (label) {
        label->FontSize = fontSize;
    }
}
