/*
 * Switches a screen's pieces between their built places and their wide ones as the canvas width
 * crosses a limit. Start records the built values, LateUpdate watches the screen and decides, and
 * Apply writes one layout or the other. The recorded lists run parallel to the public ones,
 * matched by index.
 */
#include "game/screens/WideLayout.h"

#include "game/screens/ObjectiveView.h"
#include "game/screens/ObjectiveViewSpawner.h"
#include "platform/engine/Application.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"

void WideLayout::Start() {
    // The places the pieces were built with are the upright layout.
    upright.clear();
    // A spot without a rect still gets an empty record, so that later spots keep matching their
    // own index.
    for (const Spot& spot : spots) {
        upright.push_back(spot.rect ? UprightPlace::Of(*spot.rect) : UprightPlace{});
    }
    entriesUpright.clear();
    for (const Entries& row : entries) {
        entriesUpright.push_back(row.spawner ? row.spawner->textScale : 1.0f);
    }
}

void WideLayout::LateUpdate() {
    // The canvas's size follows the screen and its insets: while neither changes there is nothing to
    // look up (this runs every frame for every laid-out screen).
    const Engine::PixelSize screen = Engine::Application::ScreenSize();
    const Engine::ScreenInsets insets = Engine::Application::SafeInsets();
    // Until a layout has been applied and a canvas found, the check goes on every frame even if
    // the screen stays the same.
    if (placed && onCanvas && screen == seenScreen && insets == seenInsets) {
        return;
    }
    seenScreen = screen;
    seenInsets = insets;
    const Engine::Canvas* canvas = Owner().GetComponentInParent<Engine::Canvas>();
    onCanvas = canvas != nullptr;
    // No canvas counts as upright. With the default limit a width of 2079 is upright and 2080 is
    // wide.
    const bool wide = canvas && WideFor(canvas->Size().x);
    if (!placed || wide != wideApplied) {
        Apply(wide);
    }
}

// Works from the recorded values, not the current ones, so switching back and forth does not add
// up: a piece built at scale 1 with a spot scale of 1.5 goes to 1.5 and back to 1.
void WideLayout::Apply(bool wide) {
    placed = true;
    wideApplied = wide;
    for (size_t i = 0; i < spots.size() && i < upright.size(); ++i) {
        const Spot& spot = spots[i];
        const UprightPlace& place = upright[i];
        if (!spot.rect) {
            continue;
        }
        Engine::RectTransform& rect = *spot.rect;
        if (wide) {
            if (spot.moves) {
                rect.AnchorMin = rect.AnchorMax = spot.anchor;
                rect.AnchoredPosition = spot.position;
            }
            // Both sides must be above zero for the size to count; the upright branch tests the
            // same, so it restores only what the wide one changed.
            if (spot.size.x > 0 && spot.size.y > 0) {
                rect.SizeDelta = spot.size;
            }
            rect.Owner().SetLocalScale(
                {place.scale.x * spot.scale, place.scale.y * spot.scale, place.scale.z});
        } else {
            if (spot.moves) {
                rect.AnchorMin = place.anchorMin;
                rect.AnchorMax = place.anchorMax;
                rect.AnchoredPosition = place.position;
            }
            if (spot.size.x > 0 && spot.size.y > 0) {
                rect.SizeDelta = place.size;
            }
            rect.Owner().SetLocalScale(place.scale);
        }
        // A text met for the first time has the size it was built with.
        for (Engine::Label* label : rect.Owner().GetComponentsInChildren<Engine::Label>(true)) {
            if (label->Owner().GetComponentInParent<ObjectiveView>()) {
                continue;
            }
            // try_emplace keeps the first size seen, so a label built at 40 under a scale of 1.5
            // gets 60 when wide and 40 again upright. A label under two spots ends with the scale
            // of the later one.
            const float built = uprightFonts.try_emplace(label, label->FontSize).first->second;
            label->FontSize = wide ? built * spot.scale : built;
        }
    }
    for (size_t i = 0; i < entries.size() && i < entriesUpright.size(); ++i) {
        if (ObjectiveViewSpawner* spawner = entries[i].spawner) {
            // The scale is set before Arrange, so that the call already finds the new one.
            spawner->textScale = wide ? entries[i].scale : entriesUpright[i];
            spawner->Arrange();
        }
    }
}
