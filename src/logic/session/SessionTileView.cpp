#include "logic/session/SessionTileView.h"

#include "logic/audio/AudioPlayer.h"
#include "logic/core/GameStates.h"
#include "logic/core/RunContext.h"

void SessionTileView::Spawn(MatchCore::TilePtr tile) {
    alive = true;
    // The run moves every live view at each position update and sends off the views of removed
    // tiles itself: the view hears none of its tile's notices.
    Highlight(false);
    Bind(nullptr, std::move(tile));
    if (data) {
        data->SetViewSlot(slot);
    }
    MoveToCell();
}

void SessionTileView::SwitchOff() {
    const bool wasAlive = alive;
    alive = false;
    selected = false;
    OnDisabled();
    if (!wasAlive) {
        return;
    }
    if (data && data->ViewSlot() == slot) {
        data->SetViewSlot(-1);
    }
    if (setup->Idle) {
        setup->Idle->push_back(this);
    }
}

void SessionTileView::MoveToCell() {
    if (data) {
        shownRow = data->Row();
        shownColumn = data->Column();
    }
}

void SessionTileView::OnClick() {
    const bool tapRule = !setup->BlastRule;
    // The tap rule's views keep a selection: a second tap on a selected view takes it back.
    if (tapRule && selected) {
        Highlight(false);
        RequestTapSound();
        Run()->Events.TileDeselected->Invoke(this);
        return;
    }
    if (tapRule) {
        Highlight(true);
    }
    RequestTapSound();
    Run()->Events.TileSelected->Invoke(this);
}

void SessionTileView::RequestTapSound() const {
    if (setup->TapSound) {
        Run()->Sounds.PlaySound(SoundEvent::TileTap);
    }
}

void SessionTileView::Shake() {
    if (setup->BlastRule) {
        ++shakes;
        if (setup->Shaken) {
            setup->Shaken->Invoke(this);
        }
    }
}
