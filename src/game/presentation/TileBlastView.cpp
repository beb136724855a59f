#include "game/presentation/TileBlastView.h"

#include "logic/audio/AudioPlayer.h"
#include "logic/core/RunContext.h"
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
    AudioPlayer::PlaySound(SoundEvent::TileTap);
    RunContext::Current().Events.TileSelected->Invoke(this);
}

void TileBlastView::Shake() {
    if (data) {
        Shaken.Invoke(data->Row(), data->Column());
    }
    // Under reduced motion the shake is left out; the event still tells what happened.
    if ((shake.IsValid() && shake.IsActive()) || Engine::Application::ReducedMotion()) {
        return;
    }
    shake = Engine::Tweens::ShakePosition(Owner(), shakeDuration, shakeStrength, shakeVibro, 0, false, true);
}
