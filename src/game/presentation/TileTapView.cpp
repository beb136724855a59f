#include "game/presentation/TileTapView.h"

#include "logic/audio/AudioPlayer.h"
#include "logic/core/RunContext.h"
#include "platform/engine/CloneMap.h"
#include "platform/engine/GameObject.h"

void TileTapView::OnCloned(const Engine::CloneMap& map) {
    BoardTileView::OnCloned(map);
    highlightRenderer = map.Remap(highlightRenderer);
}

void TileTapView::OnClick() {
    if (isSelected) {
        Highlight(false);
        AudioPlayer::PlaySound(SoundEvent::TileTap);
        RunContext::Current().Events.TileDeselected->Invoke(this);
    } else {
        Highlight(true);
        AudioPlayer::PlaySound(SoundEvent::TileTap);
        RunContext::Current().Events.TileSelected->Invoke(this);
    }
}

void TileTapView::Highlight(bool state) {
    if (highlightRenderer) {
        highlightRenderer->Owner().SetActive(state);
    }
    isSelected = state;
}
