#include "game/core/Starter.h"

#include "logic/audio/AudioPlayer.h"
#include "platform/engine/Input.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Tweens.h"

void Starter::Awake() {
    LevelSession::Setup setup;
    setup.Preset = presetBoard;
    setup.Standalone = false;
    session = std::make_unique<LevelSession>(std::move(setup));
    // The run's sound requests are the game's: they go on to the sound output.
    soundForward = ScopedSubscription(session->Context().Sounds.OnSoundPlayEvent,
                                      [](const SoundEvent& sound) { AudioPlayer::Game().PlaySound(sound); });
    SessionCreated.Invoke(session.get());
    Engine::Tweens::SetCapacity(300, 150);
    session->Build();
    if (MatchCore::FlowHolder* flow = Flow(); flow && flow->Handler()) {
        flow->Handler()->SetAfterMatchPauses(afterMatchPauses);
    }
}

void Starter::Update() {
    if (Engine::Input::GetKeyDown(Engine::Key::R)) {
        Restart();
    }
}

void Starter::Restart() {
    Engine::SceneManager::ReloadActiveScene();
}
