/*
 * Switches the HUD between its built layout and a column beside the board. Start saves the built
 * places, sprite and entry settings before the first Apply changes them, and LateUpdate calls
 * Apply again when the board camera's answer differs from the one last applied. Going wide
 * overwrites the places; going upright puts the saved ones back.
 */
#include "game/screens/HudPlacement.h"

#include <algorithm>

#include "game/presentation/BoardCamera.h"
#include "game/screens/BoardFrameRow.h"
#include "game/screens/ObjectiveViewSpawner.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"

void HudPlacement::Start() {
    // The places the HUD was built with are the upright layout.
    if (bar) {
        barUpright = UprightPlace::Of(*bar);
    }
    if (barImage) {
        barSprite = barImage->Sprite();
    }
    spotsUpright.clear();
    for (const Spot& spot : spots) {
        // A spot without a rect still gets an empty place, so both lists keep the same indices for
        // the way back.
        spotsUpright.push_back(spot.rect ? UprightPlace::Of(*spot.rect, spot.label) : UprightPlace{});
    }
    if (objectives) {
        objectivesUpright = UprightPlace::Of(*objectives);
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
    // True on the first call and when the shape flips; false when only the board's left edge has
    // moved.
    const bool changed = !placed || wide != wideApplied;
    placed = true;
    wideApplied = wide;
    boardLeftApplied = boardLeft;
    if (!bar) {
        return;
    }
    if (!wide) {
        // The upright places do not depend on the board's left edge, so there is nothing to move.
        if (!changed) {
            return;
        }
        barUpright.PutBack(*bar);
        if (barImage) {
            barImage->SetSprite(barSprite);
        }
        for (size_t i = 0; i < spots.size() && i < spotsUpright.size(); ++i) {
            if (spots[i].rect) {
                spotsUpright[i].PutBack(*spots[i].rect, spots[i].label);
            }
        }
        if (objectives) {
            objectivesUpright.PutBack(*objectives);
        }
        if (objectiveEntries) {
            objectiveEntries->perRow = objectivesPerRowUpright;
            objectiveEntries->entryScale = objectivesScaleUpright;
            // Arrange reads the row's width as well as the two values above, so it runs after the
            // row is put back.
            objectiveEntries->Arrange();
        }
        if (objectivesOnFrame) {
            // Set first, because Place returns at once while onFrame is false.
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
    // With a 900 wide column and a margin of 40 the centre is never left of 490: a room of 1100
    // gives 550, a room of 960 gives 490 instead of 480.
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
    // What stands above follows the board's edge on every call; what comes below changes only with
    // the shape.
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
        // Otherwise BoardFrameRow would pull the row back onto the frame at its next placement.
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
