#include "game/screens/HudPlacement.h"

#include <algorithm>

#include "game/presentation/BoardCamera.h"
#include "game/screens/BoardFrameRow.h"
#include "game/screens/ObjectiveViewSpawner.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"

HudPlacement::Upright HudPlacement::Take(const Engine::RectTransform& rect, const Engine::Label* label) {
    return {rect.AnchorMin,
            rect.AnchorMax,
            rect.AnchoredPosition,
            rect.SizeDelta,
            rect.Owner().LocalScale(),
            label ? label->FontSize : 0.0f};
}

void HudPlacement::Put(Engine::RectTransform& rect, Engine::Label* label, const Upright& place) {
    rect.AnchorMin = place.anchorMin;
    rect.AnchorMax = place.anchorMax;
    rect.AnchoredPosition = place.position;
    rect.SizeDelta = place.size;
    rect.Owner().SetLocalScale(place.scale);
    if (label) {
        label->FontSize = place.fontSize;
    }
}

void HudPlacement::Start() {
    // The places the HUD was built with are the upright layout.
    if (bar) {
        barUpright = Take(*bar, nullptr);
    }
    if (barImage) {
        barSprite = barImage->Sprite();
    }
    spotsUpright.clear();
    for (const Spot& spot : spots) {
        spotsUpright.push_back(spot.rect ? Take(*spot.rect, spot.label) : Upright{});
    }
    if (objectives) {
        objectivesUpright = Take(*objectives, nullptr);
    }
    if (objectiveEntries) {
        objectivesPerRowUpright = objectiveEntries->perRow;
        objectivesScaleUpright = objectiveEntries->entryScale;
    }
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
    const bool changed = !placed || wide != wideApplied;
    placed = true;
    wideApplied = wide;
    boardLeftApplied = boardLeft;
    if (!bar) {
        return;
    }
    if (!wide) {
        if (!changed) {
            return;
        }
        Put(*bar, nullptr, barUpright);
        if (barImage) {
            barImage->SetSprite(barSprite);
        }
        for (size_t i = 0; i < spots.size() && i < spotsUpright.size(); ++i) {
            if (spots[i].rect) {
                Put(*spots[i].rect, spots[i].label, spotsUpright[i]);
            }
        }
        if (objectives) {
            Put(*objectives, nullptr, objectivesUpright);
        }
        if (objectiveEntries) {
            objectiveEntries->perRow = objectivesPerRowUpright;
            objectiveEntries->entryScale = objectivesScaleUpright;
            objectiveEntries->Arrange();
        }
        if (objectivesOnFrame) {
            objectivesOnFrame->onFrame = true;
            objectivesOnFrame->Place();
        }
        return;
    }
    // The column stands in the middle of the room left of the board (the layout keeps that room at
    // least a column wide), its top at the board frame's.
    const Engine::Canvas* canvas = Owner().GetComponentInParent<Engine::Canvas>();
    const float safeLeft = canvas ? canvas->SafeArea().x : 0.0f;
    const float room = boardLeft - safeLeft;
    const float centreX = std::max(room * 0.5f, columnSize.x * 0.5f + margin);
    const Platform::Vec2 columnTop{centreX, -top};
    bar->AnchorMin = bar->AnchorMax = {0, 1};
    bar->AnchoredPosition = {columnTop.x, columnTop.y - columnSize.y * 0.5f};
    bar->SizeDelta = columnSize;
    bar->Owner().SetLocalScale({1, 1, 1});
    if (barImage && !columnSprite.empty()) {
        barImage->SetSprite(columnSprite);
    }
    if (objectives) {
        objectives->AnchoredPosition = {columnTop.x + objectivesPosition.x,
                                        columnTop.y + objectivesPosition.y};
    }
    if (!changed) {
        return;
    }
    for (const Spot& spot : spots) {
        if (!spot.rect) {
            continue;
        }
        spot.rect->AnchorMin = spot.rect->AnchorMax = {0.5f, 1};
        spot.rect->AnchoredPosition = spot.position;
        if (spot.size.x > 0 && spot.size.y > 0) {
            spot.rect->SizeDelta = spot.size;
        }
        spot.rect->Owner().SetLocalScale({spot.scale, spot.scale, 1});
        if (spot.label && spot.fontSize > 0) {
            spot.label->FontSize = spot.fontSize;
        }
    }
    if (objectivesOnFrame) {
        objectivesOnFrame->onFrame = false;
    }
    if (objectives) {
        objectives->AnchorMin = objectives->AnchorMax = {0, 1};
        objectives->Pivot = {0.5f, 0.5f};
        objectives->SizeDelta = {objectivesWidth, objectives->SizeDelta.y};
        objectives->Owner().SetLocalScale({1, 1, 1});
    }
    if (objectiveEntries) {
        objectiveEntries->perRow = objectivesPerRow;
        objectiveEntries->entryScale = objectivesScale;
        objectiveEntries->Arrange();
    }
}
