/*
 * Ties a level session to the life of a scene component. The constructor makes the session, Awake
 * announces it and then builds it, and OnDestroy announces its end while it still exists. Other
 * code can reach the built session through Running().
 */
#include "game/core/Starter.h"

#include "logic/audio/AudioPlayer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Tweens.h"

namespace {

// Setup takes only the address of the random source, so the source must outlive every use of the
// setup.
LevelSession::Setup SceneSetup(RandomSource& random,
                               std::shared_ptr<const MatchCore::PresetBoard> presetBoard) {
    LevelSession::Setup setup;
    setup.Preset = std::move(presetBoard);
    setup.Standalone = false;
    setup.Random = &random;
    return setup;
}

}  // namespace

Starter::Starter(std::shared_ptr<Level> level, GameRules rules, RandomSource& random,
                 std::shared_ptr<const MatchCore::PresetBoard> presetBoard)
    : session(std::make_unique<LevelSession>(std::move(level), std::move(rules),
                                             SceneSetup(random, std::move(presetBoard)))) {}

void Starter::Awake() {
    // The run's sound requests are the game's: they go on to the sound output.
    soundForward = ScopedSubscription(session->Context().Sounds.OnSoundPlayEvent,
                                      [](const SoundEvent& sound) { AudioPlayer::Game().PlaySound(sound); });
    // Listeners get the session before Build(), so they can attach to it ahead of anything the
    // build raises, but must not expect a finished level.
    SessionCreated.Invoke(session.get());
    Engine::Tweens::SetCapacity(300, 150);
    session->Build();
    // The flow and its handler are looked up after the build, and either may be absent; the pauses
    // are then not applied.
    if (MatchCore::FlowHolder* flow = Flow(); flow && flow->Handler()) {
        flow->Handler()->SetAfterMatchPauses(afterMatchPauses);
    }
}

void Starter::OnDestroy() {
    SessionEnding.Invoke(session.get());
}

void Starter::Update() {
    if (Engine::Input::GetKeyDown(Engine::Key::R)) {
        Restart();
    }
}

// Nothing is reset in place: the whole scene is loaded again.
void Starter::Restart() {
    Engine::SceneManager::ReloadActiveScene();
}

LevelSession* Starter::Running() {
    LevelSession* running = nullptr;
    Engine::ForEachComponentOfType<Starter>([&running](const Starter* starter) {
        if (starter->IsActiveAndEnabled() && starter->session->IsBuilt()) {
            running = starter->session.get();
        }
        // Returning false ends the walk, so the first enabled starter with a built session wins.
        return running == nullptr;
    });
    // Null when no such starter exists. The starter keeps ownership, so the pointer must not be
    // held past its destruction.
    return running;
}
