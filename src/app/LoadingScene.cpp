#include "app/LoadingScene.h"

#include "app/AnalyticsInit.h"
#include "app/Art.h"
#include "app/AudioSetup.h"
#include "app/GameLoader.h"
#include "app/GeneralStarter.h"
#include "app/LevelConfigLoader.h"
#include "app/SaveNotice.h"
#include "app/UiFactory.h"
#include "platform/engine/Camera.h"

namespace LoadingScene {

namespace {

Options& CurrentOptions() {
    static Options options;
    return options;
}

const Platform::Color Ink{0.18f, 0.13f, 0.27f, 1};

}  // namespace

void SetOptions(Options options) {
    CurrentOptions() = options;
}

void Build(Engine::Scene&) {
    Engine::GameObject::Create("GeneralStarter")->AddComponent<GeneralStarter>();

    // Long-lived: they mark themselves to survive every scene change.
    Engine::GameObject* loader = Engine::GameObject::Create("LevelsLoader");
    loader->AddComponent<LevelConfigLoader>();
    AudioSetup::EnsureHandler();
    SaveNotice::Ensure();
    if (CurrentOptions().Analytics) {
        Engine::GameObject* analytics = Engine::GameObject::Create("Analytics");
        analytics->AddComponent<AnalyticsInit>();
        analytics->AddComponent<StatsServiceInit>();
    }

    auto* camera = Engine::GameObject::Create("Main Camera")->AddComponent<Engine::Camera>();
    camera->Background = {0.86f, 0.89f, 0.93f, 1};

    Engine::GameObject* canvas = UiFactory::Canvas("Loading", 0);
    UiFactory::AddScreenBackground(canvas, Art::Background);
    UiFactory::AddImage(UiFactory::Element("Logo", canvas, {0.5f, 0.5f}, {0, 320}, {760, 380}), Art::Logo);
    UiFactory::AddLabel(UiFactory::Element("Title", canvas, {0.5f, 0.5f}, {0, 60}, {900, 140}), "Tumbletap",
                        120, Ink);
    Engine::GameObject* bar = UiFactory::Element("LoadingBar", canvas, {0.5f, 0.5f}, {0, -260}, {760, 60});
    UiFactory::AddImage(bar, Art::StarBarBack);
    Engine::Image* fill = UiFactory::AddImage(UiFactory::Stretched("Fill", bar), Art::StarBarFill);
    auto* gameLoader = canvas->AddComponent<GameLoader>();
    gameLoader->fillImage = fill;
    gameLoader->sceneName = SceneIndex::MainMenu;
}

}  // namespace LoadingScene
