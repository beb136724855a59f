#include "platform/engine/SceneManager.h"

#include "platform/engine/Runtime.h"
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
    return state->loaded ? 0.9f : 0.0f;
}

bool SceneLoad::AllowActivation() const {
    return state && state->allowActivation;
}

void SceneLoad::SetAllowActivation(bool allow) {
    if (state) {
        state->allowActivation = allow;
    }
}

int SceneLoad::BuildIndex() const {
    return state ? state->buildIndex : -1;
}

void SceneManager::Register(int buildIndex, std::string name, Builder builder) {
    Detail::Runtime::Get().registry[buildIndex] = {std::move(name), std::move(builder)};
}

bool SceneManager::IsRegistered(int buildIndex) {
    return Detail::Runtime::Get().registry.count(buildIndex) != 0;
}

void SceneManager::LoadScene(int buildIndex) {
    Detail::Runtime& runtime = Detail::Runtime::Get();
    if (runtime.registry.count(buildIndex) == 0) {
        Log::Error(Platform::Format("Scene with build index {0} is not registered", buildIndex));
        return;
    }
    for (const auto& load : runtime.loads) {
        load->cancelled = true;
    }
    runtime.loads.clear();
    auto state = std::make_shared<SceneLoad::State>();
    state->buildIndex = buildIndex;
    state->framesLeft = 0;
    state->loaded = true;
    runtime.loads.push_back(std::move(state));
}

SceneLoad SceneManager::LoadSceneAsync(int buildIndex, bool allowActivation) {
    Detail::Runtime& runtime = Detail::Runtime::Get();
    if (runtime.registry.count(buildIndex) == 0) {
        Log::Error(Platform::Format("Scene with build index {0} is not registered", buildIndex));
        return SceneLoad();
    }
    auto state = std::make_shared<SceneLoad::State>();
    state->buildIndex = buildIndex;
    state->allowActivation = allowActivation;
    state->framesLeft = runtime.loadFrames;
    runtime.loads.push_back(state);
    return SceneLoad(std::move(state));
}

void SceneManager::ReloadActiveScene() {
    const int index = ActiveSceneIndex();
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
    return *Detail::Runtime::Get().active;
}

Scene& SceneManager::SurvivorScene() {
    return *Detail::Runtime::Get().survivors;
}

void SceneManager::SetLoadFrames(int frames) {
    Detail::Runtime::Get().loadFrames = frames < 0 ? 0 : frames;
}

}  // namespace Engine
