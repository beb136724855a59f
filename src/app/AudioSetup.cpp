/*
 * Builds one parent object with a child for music and a child for sounds, each with its own
 * player, so that the two can be muted separately. The handler on the parent receives both players
 * and a copy of the sound database. Once AudioEventHandler has an instance, further calls change
 * nothing.
 */
#include "app/AudioSetup.h"

#include "app/GameScene.h"
#include "game/audio/AudioEventHandler.h"
#include "game/audio/SoundDatabase.h"
#include "logic/core/Settings.h"
#include "logic/persistence/LocalSettings.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/GameObject.h"

namespace AudioSetup {

void EnsureHandler() {
    if (AudioEventHandler::Instance()) {
        return;
    }
    Engine::GameObject* object = Engine::GameObject::Create("AudioHandler");
    Engine::GameObject* music = Engine::GameObject::Create("Music", object);
    Engine::GameObject* sounds = Engine::GameObject::Create("Sounds", object);
    const SoundDatabase& database = GameScene::Sounds();
    auto* musicPlayer = music->AddComponent<Engine::AudioSource>();
    musicPlayer->Clip = database.music;
    musicPlayer->Loop = true;
    // A database without a music clip leaves the player silent at the start instead of playing an
    // empty clip.
    musicPlayer->PlayOnAwake = !database.music.empty();
    musicPlayer->SetVolume(MusicVolume);
    auto* soundPlayer = sounds->AddComponent<Engine::AudioSource>();
    auto* handler = object->AddComponent<AudioEventHandler>();
    handler->musicPlayer = musicPlayer;
    handler->soundPlayer = soundPlayer;
    handler->audioDatabase = database;
    // The saved mutes are announced when the settings are first read; when that happened before this
    // handler existed, apply them to its players now.
    musicPlayer->SetMute(Settings::LocalSettings().IsMusicMute());
    soundPlayer->SetMute(Settings::LocalSettings().IsSoundMute());
}

}  // namespace AudioSetup
