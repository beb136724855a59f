/*
 * Keeps its own list of picked tile views, fed by the select and deselect events, and turns it
 * into a counter badge over the latest pick. A pick with another id drops the old list with a
 * shake and a sound, and reaching the needed number empties it. Each change of the list ends in
 * Show, which sets the text and visibility and then places the badge. LateUpdate repeats the
 * placing while something is picked.
 */
#include "game/presentation/TapSelectionFeedback.h"

#include <algorithm>

#include "game/presentation/TileTapView.h"
#include "logic/audio/AudioPlayer.h"
#include "logic/core/GameEvents.h"
#include "logic/core/RunContext.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/RectTransform.h"
#include "platform/services/TextFormat.h"

void TapSelectionFeedback::Awake() {
    selected = ScopedSubscription(run.Events.TileSelected, this, &TapSelectionFeedback::OnTileSelected);
    deselected = ScopedSubscription(run.Events.TileDeselected, this, &TapSelectionFeedback::OnTileDeselected);
}

void TapSelectionFeedback::OnDestroy() {
    selected.Reset();
    deselected.Reset();
}

void TapSelectionFeedback::OnTileSelected(TileView* const& view) {
    if (!view || !view->SharedData()) {
        return;
    }
    const int id = view->SharedData()->Id;
    // Comparing with the first pick is enough: a different id clears the list, so its entries were
    // all picked under one id.
    if (!picked.empty() && picked.front()->SharedData() && picked.front()->SharedData()->Id != id) {
        // Another colour: the old picks are dropped.
        for (TileView* old : picked) {
            if (auto* tapView = dynamic_cast<TileTapView*>(old)) {
                tapView->ShakeOff();
            }
        }
        run.Sounds.PlaySound(SoundEvent::WrongTap);
        picked.clear();
    }
    picked.push_back(view);
    if (static_cast<int>(picked.size()) >= needed) {
        // With needed at 3 the badge goes from "2 / 3" straight to hidden and does not read "3 /
        // 3".
        picked.clear();  // the selection fires
    }
    Show();
}

void TapSelectionFeedback::OnTileDeselected(TileView* const& view) {
    const auto found = std::find(picked.begin(), picked.end(), view);
    // A view that was already dropped from the list can still be deselected; that changes nothing
    // here.
    if (found != picked.end()) {
        picked.erase(found);
        Show();
    }
}

void TapSelectionFeedback::Show() {
    if (countText && !picked.empty()) {
        countText->SetText(Platform::Format("{0} / {1}", static_cast<int>(picked.size()), needed));
    }
    if (counter) {
        counter->SetActive(!picked.empty());
    }
    Follow();
}

void TapSelectionFeedback::LateUpdate() {
    if (!picked.empty()) {
        Follow();  // the tile may still be falling into place
    }
}

void TapSelectionFeedback::Follow() {
    if (picked.empty() || !counter) {
        return;
    }
    auto* tapView = dynamic_cast<TileTapView*>(picked.back());
    auto* rect = counter->GetComponent<Engine::RectTransform>();
    const Engine::Canvas* canvas = counter->GetComponentInParent<Engine::Canvas>();
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!tapView || !rect || !canvas || !camera) {
        return;
    }
    const Platform::Vec3 centre = tapView->Owner().Position();
    // The offset is in world units, so it is added before the projection: a tile size of 1 puts
    // the point 0.62 above the centre.
    const Platform::Vec3 screen =
        camera->WorldToScreenPoint({centre.x, centre.y + run.Geometry.TileSize() * aboveTile, 0});
    // The position below is measured from the top left corner, so the anchors must sit there too.
    rect->AnchorMin = rect->AnchorMax = {0, 1};
    rect->AnchoredPosition = canvas->ScreenToTopLeftAnchored({screen.x, screen.y});
}
