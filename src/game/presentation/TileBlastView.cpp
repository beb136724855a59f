#include "game/presentation/TileBlastView.h"

#include "logic/audio/AudioPlayer.h"
#include "logic/core/RunContext.h"
#include "logic/session/LevelSession.h"
#include "platform/engine/Application.h"
#include "platform/engine/CloneMap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Tweens.h"

void TileBlastView::OnViewEnabled() {
    if (watermarkRenderer) {
        watermarkRenderer->Owner().SetActive(false);
    }
}

void TileBlastView::OnCloned(const Engine::CloneMap& map) {
    BoardTileView::OnCloned(map);
    watermarkRenderer = map.Remap(watermarkRenderer);
}

void TileBlastView::OnClick() {
    run.Sounds.PlaySound(SoundEvent::TileTap);
    run.Events.TileSelected->Invoke(this);
}

void TileBlastView::Shake() {
    // The run hears of the shake with the tile's cell (the launcher's event log).
    if (LevelSession* session = data ? run.Container.Session : nullptr) {
        session->TileShaken.Invoke(this);
    }
    // Under reduced motion the shake is left out; the event still tells what happened.
    if ((shake.IsValid() && shake.IsActive()) || Engine::Application::ReducedMotion()) {
        return;
    }
    shake = Engine::Tweens::ShakePosition(Owner(), shakeDuration, shakeStrength, shakeVibro, 0, false, true);
}
