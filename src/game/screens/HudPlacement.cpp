#include "game/screens/HudPlacement.h"

#include <algorithm>

#include "game/presentation/BoardCamera.h"
#include "platform/engine/GameObject.h"

void HudPlacement::Start() {
    if (boardCamera) {
        Apply(boardCamera->Wide(), boardCamera->BoardLeft());
    }
}

void HudPlacement::LateUpdate() {
    if (boardCamera &&
        (!placed || boardCamera->Wide() != wideApplied || boardCamera->BoardLeft() != boardLeftApplied)) {
        Apply(boardCamera->Wide(), boardCamera->BoardLeft());
    }
}

void HudPlacement::Apply(bool wide, float boardLeft) {
    placed = true;
    wideApplied = wide;
    boardLeftApplied = boardLeft;
    if (!bar) {
        return;
    }
    const float scale = wide ? std::clamp((boardLeft - margin) / columnWidth, 1.0f, largestScale) : 1.0f;
    bar->AnchorMin = bar->AnchorMax = wide ? Platform::Vec2{0, 1} : Platform::Vec2{0.5f, 1};
    bar->AnchoredPosition = {wide ? columnWidth * scale * 0.5f : 0, -barHeight * scale * 0.5f};
    bar->Owner().SetLocalScale({scale, scale, 1});
}
