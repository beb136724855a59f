/*
 * Gives game code static scene calls that forward to the object system, and a handle for following
 * a background load. Copies of a handle share one state, so allowing activation through one is
 * seen by the others. A handle without a state can still be queried and gives neutral answers.
 */
#include "platform/engine/SceneManager.h"

#include "platform/engine/ObjectSystem.h"
#include "platform/engine/Scene.h"
#include "platform/services/Log.h"
#include "platform/services/TextFormat.h"

namespace Engine {

bool SceneLoad::IsDone() const {
    return state && state->done;
}

float SceneLoad::Progress() const {
    if (!state) {
        return 0;
    }
    if (state->done) {
        return 1;
    }
    // Progress moves in jumps: 0 while loading, 0.9 while the loaded scene waits for activation,
    // then 1.
    return state->loaded ? 0.9f : 0.0f;
}

bool SceneLoad::AllowActivation() const {
    return state && state->allowActivation;
}

void SceneLoad::SetAllowActivation(bool allow) {
    // On a handle without a state the request is dropped.
    if (state) {
        state->allowActivation = allow;
    }
}

int SceneLoad::BuildIndex() const {
    return state ? state->buildIndex : -1;
}

void SceneManager::Register(int buildIndex, std::string name, Builder builder) {
    Detail::ObjectSystem::Get().RegisterScene(buildIndex, std::move(name), std::move(builder));
}

bool SceneManager::IsRegistered(int buildIndex) {
    return Detail::ObjectSystem::Get().IsRegistered(buildIndex);
}

void SceneManager::LoadScene(int buildIndex) {
    Detail::ObjectSystem& objects = Detail::ObjectSystem::Get();
    // Refused before anything is passed on, so pending loads are not dropped for an unknown index.
    if (!objects.IsRegistered(buildIndex)) {
        Log::Error(Platform::Format("Scene with build index {0} is not registered", buildIndex));
        return;
    }
    objects.LoadScene(buildIndex);
}

SceneLoad SceneManager::LoadSceneAsync(int buildIndex, bool allowActivation) {
    Detail::ObjectSystem& objects = Detail::ObjectSystem::Get();
    if (!objects.IsRegistered(buildIndex)) {
        Log::Error(Platform::Format("Scene with build index {0} is not registered", buildIndex));
        // This handle's IsDone stays false, so a caller that waits for it must check IsValid
        // first.
        return SceneLoad();
    }
    return objects.LoadSceneAsync(buildIndex, allowActivation);
}

void SceneManager::ReloadActiveScene() {
    const int index = ActiveSceneIndex();
    // The start-up scene has index -1 and no registered builder to run again.
    if (index < 0) {
        Log::Warning("No scene to reload");
        return;
    }
    LoadScene(index);
}

int SceneManager::ActiveSceneIndex() {
    return ActiveScene().BuildIndex();
}

Scene& SceneManager::ActiveScene() {
    return Detail::ObjectSystem::Get().ActiveScene();
}

Scene& SceneManager::SurvivorScene() {
    return Detail::ObjectSystem::Get().SurvivorScene();
}

void SceneManager::SetLoadFrames(int frames) {
    Detail::ObjectSystem::Get().SetLoadFrames(frames);
}

}  // namespace Engine
