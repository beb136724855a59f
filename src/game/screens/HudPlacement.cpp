#include "game/screens/HudPlacement.h"

#include "game/presentation/BoardCamera.h"

void HudPlacement::Start() {
    if (boardCamera) {
        Apply(boardCamera->Wide());
    }
}

void HudPlacement::LateUpdate() {
    if (boardCamera && (!placed || boardCamera->Wide() != wideApplied)) {
        Apply(boardCamera->Wide());
    }
}

void HudPlacement::Apply(bool wide) {
    placed = true;
    wideApplied = wide;
    if (!bar) {
        return;
    }
    bar->AnchorMin = bar->AnchorMax = wide ? Platform::Vec2{0, 1} : Platform::Vec2{0.5f, 1};
    bar->AnchoredPosition = {wide ? columnWidth * 0.5f : 0, -barHeight * 0.5f};
}
