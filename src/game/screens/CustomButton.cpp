/*
 * Plays the tap sound through an ordinary click listener, whose id Awake keeps so that OnDestroy
 * can remove it.
 */
#include "game/screens/CustomButton.h"

#include "logic/audio/AudioPlayer.h"

void CustomButton::Awake() {
    Engine::Button::Awake();
    soundListener = OnClick().AddListener([this] { PlaySound(); });
}

void CustomButton::OnDestroy() {
    OnClick().RemoveListener(soundListener);
    Engine::Button::OnDestroy();
}

void CustomButton::PlaySound() {
    AudioPlayer::Game().PlaySound(SoundEvent::UITap);
}
