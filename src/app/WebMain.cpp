// The game in a browser: the page (src/app/web/index.html) loads this module with the assets packed
// into its file system at /assets and the data folder /data already read from IndexedDB
// (platform/web/WebStart.js); main() sets the game up and hands the loop to the browser.
#include <emscripten/emscripten.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/DailyChallenge.h"
#include "app/LaunchOptions.h"
#include "app/Launcher.h"
#include "game/core/SceneIndex.h"
#include "logic/levels/LevelCatalog.h"
#include "logic/persistence/SaveFile.h"
#include "platform/engine/SceneManager.h"
#include "platform/services/FileStore.h"
#include "platform/services/Log.h"
#include "platform/services/Resources.h"
#include "platform/services/TaskRunner.h"
#include "platform/web/FetchHttpClient.h"
#include "platform/web/WebBackend.h"
#include "platform/web/WebGlue.h"
#include "platform/web/WebStorage.h"

namespace {

// What the page runs on, for the life of the page: main() returns while the browser goes on calling
// the frames, so nothing here is ever destroyed.
struct WebGame {
    Platform::TaskRunner tasks{Platform::TaskRunner::Mode::Stepped};
    Engine::FetchHttpClient http;
    Engine::WebBackend backend;
    std::unique_ptr<Engine::WebStorage> storage;
    Launcher launcher;
};

// The files the game cannot start without; a page served without its data package (or from a folder
// that lacks it) says which one is missing instead of showing a frozen canvas.
const char* const RequiredAssets[] = {"Resources/LevelsConfig.json", "Resources/Entities/GameRules.json",
                                      "Resources/Entities/TileDatabase.json"};

int Fail(const std::string& message) {
    Log::Error(message);
    tt_show_message(message.c_str(), 1);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    std::string error;
    auto options = LaunchOptions::Parse(arguments, &error);
    if (!options) {
        return Fail("The page asked for options the game does not know: " + error);
    }
    options->Headless = false;
    if (!options->DataDir) {
        options->DataDir = "/data";
    }
    for (const char* asset : RequiredAssets) {
        if (!Platform::FileStore::Exists(Platform::Resources::AssetPath(asset))) {
            return Fail(std::string("The game's files are incomplete: ") + asset +
                        " is missing (the page was served without tumbletap.data, or from another folder)");
        }
    }

    auto* game = new WebGame();
    Platform::TaskRunner::Install(&game->tasks);
    // When the page's worker cannot make the day's level, it is made in slices of the frames.
    DailyChallenge::MakeOn(&game->tasks);
    Platform::HttpClient::Install(&game->http);
    if (game->backend.Failed()) {
        return Fail("This browser cannot draw the game: the page has no canvas with a 2D context");
    }
    game->storage = std::make_unique<Engine::WebStorage>(*options->DataDir);
    // A save the browser did not keep is a failed save for the player too (the banner).
    game->storage->onFailed = [] { SaveFile::SaveFailed.Invoke("the browser's storage"); };
    LevelCatalog& levels = game->launcher.Levels();
    if (levels.Url().empty()) {
        // Unless the build names another address, the levels come from beside the page: a deployment
        // updates them by replacing that one file.
        levels.SetUrl(emscripten_run_script_string("new URL('LevelsConfig.json', location.href).href"));
    }
    if (!game->launcher.Prepare(*options, std::cout, &error)) {
        return Fail("The game could not start: " + error);
    }
    game->backend.afterFrame = [inLevel = -1]() mutable {
        const int now =
            Engine::SceneManager::ActiveSceneIndex() == static_cast<int>(SceneIndex::Game) ? 1 : 0;
        if (now != inLevel) {
            inLevel = now;
            tt_history_level(now);
        }
    };
    game->backend.Start();
    return 0;
}
