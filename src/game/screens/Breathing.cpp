/*
 * Runs one endless tween sequence while the object is enabled; with the defaults a loop is 5.2
 * seconds of breathing and 4 of rest.
 */
#include "game/screens/Breathing.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Tweens.h"

void Breathing::OnEnable() {
    Owner().SetLocalScale({1, 1, 1});
    sequence = Engine::Tweens::NewSequence();
    for (int i = 0; i < breaths; ++i) {
        sequence.Append(Engine::Tweens::Scale(Owner(), scale, breathSeconds).SetEase(Engine::Ease::InOutQuad))
            .Append(Engine::Tweens::Scale(Owner(), 1.0f, breathSeconds).SetEase(Engine::Ease::InOutQuad));
    }
    sequence.AppendInterval(restSeconds).SetLoops(-1).SetLink(Owner());
}

void Breathing::OnDisable() {
    // Killed before the reset, or a running tween could overwrite the scale.
    sequence.Kill();
    Owner().SetLocalScale({1, 1, 1});
}
