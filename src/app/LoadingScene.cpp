/*
 * Builds the opening scene in one pass: first the objects that outlive it, then a camera and a
 * canvas with the heading and progress bar. The options sit in one function-local static that
 * SetOptions writes and Build reads, so they must be set before Build runs. GameLoader, on the
 * canvas, gets the bar's fill and the main menu as the scene to go to.
 */
#include "app/LoadingScene.h"

#include "app/AnalyticsInit.h"
#include "app/Art.h"
#include "app/AudioSetup.h"
#include "app/GameLoader.h"
#include "app/GeneralStarter.h"
#include "app/LevelConfigLoader.h"
#include "app/SaveNotice.h"
#include "app/UiFactory.h"
#include "game/screens/WideLayout.h"
#include "platform/engine/Camera.h"

namespace LoadingScene {

namespace {

// Created on the first call, so analytics stay on when SetOptions was never called.
Options& CurrentOptions() {
    static Options options;
    return options;
}

}  // namespace

void SetOptions(Options options) {
    CurrentOptions() = options;
}

void Build(Engine::Scene&, LevelCatalog& levels) {
    Engine::GameObject::Create("GeneralStarter")->AddComponent<GeneralStarter>();

    // Long-lived: they mark themselves to survive every scene change.
    Engine::GameObject* loader = Engine::GameObject::Create("LevelsLoader");
    loader->AddComponent<LevelConfigLoader>(levels);
    AudioSetup::EnsureHandler();
    SaveNotice::Ensure();
    // When off, neither component is ever created.
    if (CurrentOptions().Analytics) {
        Engine::GameObject* analytics = Engine::GameObject::Create("Analytics");
        analytics->AddComponent<AnalyticsInit>();
        analytics->AddComponent<StatsServiceInit>();
    }

    auto* camera = Engine::GameObject::Create("Main Camera")->AddComponent<Engine::Camera>();
    // The menu's camera has this same colour, so the backdrop does not jump between the scenes.
    camera->Background = {0.86f, 0.89f, 0.93f, 1};

    Engine::GameObject* canvas = UiFactory::Canvas("Loading", 0);
    UiFactory::AddScreenBackground(canvas, Art::Background);
    Engine::GameObject* heading = UiFactory::AddHeading(canvas);
    // Where the menu's Play button will be.
    Engine::GameObject* bar = UiFactory::Element("LoadingBar", canvas, {0.5f, 0.5f}, {0, -210}, {760, 60});
    // Sideways the logo and the name stand where the menu's will, the bar under them in its column.
    auto* wide =
        UiFactory::Element("WideLayout", canvas, {0.5f, 0.5f}, {0, 0}, {0, 0})->AddComponent<WideLayout>();
    // The menu switches at this same width, so both scenes pick the same arrangement.
    wide->wideFrom = UiFactory::WideMenuFrom;
    UiFactory::WideHeading(*wide, heading);
    // At 1.65 the 760 by 60 bar covers 1254 by 99.
    UiFactory::WideSpot(*wide, bar, {0.5f, 0.5f}, {UiFactory::WideMenuColumn, -280}, 1.65f);
    UiFactory::AddImage(bar, Art::StarBarBack);
    Engine::Image* fill = UiFactory::AddImage(UiFactory::Stretched("Fill", bar), Art::StarBarFill);
    auto* gameLoader = canvas->AddComponent<GameLoader>();
    gameLoader->fillImage = fill;
    gameLoader->sceneName = SceneIndex::MainMenu;
}

}  // namespace LoadingScene
