/*
 * Listens for fired super elements and requests a sound from the run, at most one plain and one
 * combo sound per frame. Two flags remember what the current frame has already requested, and they
 * are cleared lazily by the first firing of a later frame.
 */
#include "game/audio/FeedbackSounds.h"
#include "logic/core/RunContext.h"

#include "game/presentation/BoardTileView.h"
#include "logic/audio/AudioPlayer.h"
#include "logic/board/super/SuperElement.h"
#include "platform/engine/Time.h"

using SuperElements::SuperElementType;

namespace {

// A type not listed here counts as a plain fire, so a new combo type has to be added to get the
// combo sound.
bool IsCombo(SuperElementType type) {
    switch (type) {
        case SuperElementType::CrossRocket:
        case SuperElementType::SuperCrossRocket:
        case SuperElementType::SuperBomb:
        case SuperElementType::ColorRockets:
        case SuperElementType::ColorBombs:
        case SuperElementType::Annihilator:
            return true;
        default:
            return false;
    }
}

}  // namespace

void FeedbackSounds::Awake() {
    listener = BoardTileView::SuperFired.AddListener([this](MatchCore::TilePtr tile) { OnSuperFired(tile); });
}

void FeedbackSounds::OnDestroy() {
    // The listener's lambda holds this component's pointer, so it must be gone before the
    // component is.
    BoardTileView::SuperFired.RemoveListener(listener);
}

void FeedbackSounds::OnSuperFired(const MatchCore::TilePtr& tile) {
    if (!tile || !tile->SuperElement()) {
        return;
    }
    const std::uint64_t frame = Engine::Time::FrameCount();
    // The flags are only valid for lastFireFrame, so a new frame number resets both before they
    // are read.
    if (frame != lastFireFrame) {
        lastFireFrame = frame;
        firedThisFrame = false;
        comboThisFrame = false;
    }
    // A combo sounds over the plain fire of its own frame, but each only once.
    if (IsCombo(tile->SuperElement()->Type())) {
        // Order matters within a frame: a combo followed by a plain fire gives only the combo
        // sound, but a plain fire followed by a combo gives both.
        if (!comboThisFrame) {
            comboThisFrame = true;
            run.Sounds.PlaySound(SoundEvent::ComboFired);
        }
    } else if (!firedThisFrame && !comboThisFrame) {
        firedThisFrame = true;
        run.Sounds.PlaySound(SoundEvent::SuperFired);
    }
}
