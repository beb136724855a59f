#include "app/Launcher.h"

#include <cstdlib>
#include <memory>

#include "app/AnalyticsClient.h"
#include "app/BoardWatch.h"
#include "app/EventLog.h"
#include "app/GameScene.h"
#include "app/GameScript.h"
#include "app/GuestLevel.h"
#include "app/LevelConfigLoader.h"
#include "app/LoadingScene.h"
#include "app/MenuScene.h"
#include "app/ScriptPlayer.h"
#include "game/core/SceneIndex.h"
#include "logic/core/LevelSelector.h"
#include "logic/core/Settings.h"
#include "logic/levels/GameRules.h"
#include "logic/levels/Level.h"
#include "logic/levels/LevelConfigParser.h"
#include "logic/persistence/LocalSettings.h"
#include "logic/persistence/SaveFile.h"
#include "logic/players/MovePlayer.h"
#include "platform/engine/Application.h"
#include "platform/engine/Backend.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/services/DataDirectoryLock.h"
#include "platform/services/FileStore.h"
#include "platform/services/InterruptedSaves.h"
#include "platform/services/Log.h"
#include "platform/services/Random.h"
#include "platform/services/Resources.h"
#include "platform/services/TextFormat.h"

namespace {

// The level played when no configuration is in force at all.
std::shared_ptr<Level> BuiltInTestLevel(const LevelCatalog& levels) {
    auto entity = std::make_shared<LevelConfigEntity>();
    entity->Lvl = 1;
    entity->Pack = "Colors";
    entity->Rows = 9;
    entity->Columns = 9;
    entity->TilesAmount = 5;
    entity->Moves = 25;
    return std::make_shared<Level>(entity, levels.Config().get());
}

// Takes the data directory's lock and clears what interrupted saves left there. False when another
// running copy holds it: this copy then plays without saving.
bool TakeDataDirectory(const std::filesystem::path& directory) {
    switch (Platform::DataDirectoryLock::Acquire(directory)) {
        case Platform::DataDirectoryLock::State::Held:
            Platform::InterruptedSaves::RemoveStale(directory);
            return true;
        case Platform::DataDirectoryLock::State::HeldElsewhere:
        case Platform::DataDirectoryLock::State::Lost:  // not at start
            Log::Warning("The game is already running with the data in " + directory.string() +
                         "; this copy plays without saving");
            return false;
        case Platform::DataDirectoryLock::State::NotTaken:
        case Platform::DataDirectoryLock::State::Unavailable:
            break;
    }
    Log::Warning("The data directory " + directory.string() +
                 " cannot be locked; a second copy of the game could overwrite this one's saves");
    return true;
}

}  // namespace

Launcher::Launcher() = default;

Launcher::~Launcher() = default;

bool Launcher::Prepare(const LaunchOptions& options, std::ostream& log, std::string* error) {
    if (options.DataDir) {
        Platform::FileStore::SetDataDirectory(*options.DataDir);
    }
    // Before anything reads the saves: one running copy owns the data directory.
    const bool ownsData = TakeDataDirectory(Platform::FileStore::DataDirectory());
    if (options.Seed) {
        Random::Seed(*options.Seed);
    } else {
        Log::Info(Platform::Format("Random seed {0}", Random::SeedRandomly()));
    }

    // Without its limits and its levels the game would build levels of no cells and no moves, won at
    // once, and save that progress: it does not start.
    for (const std::string& problem :
         {Settings::RequiredAssetsProblem(), LevelConfigParser::ShippedProblem()}) {
        if (!problem.empty()) {
            *error = "The game's configuration is missing or damaged, so it does not start: " + problem;
            return false;
        }
    }

    // The player's motion setting, once made, holds over the platform's preference.
    Engine::Application::SetReducedMotion(Settings::LocalSettings().ReducedMotion());

    std::optional<GameScript> script;
    if (options.Script) {
        std::string readError;
        auto text = Platform::FileStore::ReadAll(*options.Script, &readError);
        if (!text) {
            *error = *options.Script + ": " + readError;
            return false;
        }
        script = GameScript::Parse(*text, &readError);
        if (!script) {
            *error = *options.Script + ": " + readError;
            return false;
        }
    }
    // The game starts in the loading scene; a level id or --scene game starts a level directly.
    SceneIndex first = options.Scene.value_or(options.LevelId ? SceneIndex::Game : SceneIndex::Loading);

    if (const char* env = std::getenv("TUMBLETAP_LEVELS_URL"); env && *env) {
        levels.SetUrl(env);
    }
    if (options.LevelsUrl) {
        levels.SetUrl(*options.LevelsUrl);
    }
    // A copy that does not own the data directory stores no analytics there either.
    LoadingScene::SetOptions({!options.NoAnalytics && ownsData});
    if (options.BlastRule) {
        const char* path = *options.BlastRule ? "Entities/GameRules" : "Entities/GameRulesTap";
        if (auto json = Platform::Resources::LoadJson(path)) {
            Settings::SetGameRules(GameRules::FromJson(*json));
        }
    }
    if (first != SceneIndex::Loading) {
        // Started past the loading scene: the shipped levels are in force, without a download.
        if (!levels.Config()) {
            LevelConfigParser::LoadShipped(levels);
        }
        if (options.LevelId) {
            next.PickLevelById(*options.LevelId);
        } else if (first == SceneIndex::Game) {
            next.SelectLevel();
        }
        if (first == SceneIndex::Game && !next.Chosen()) {
            next.Choose(BuiltInTestLevel(levels));
        }
    }

    // The event log of headless runs; scripted desktop runs print it too, for tests and bug reports,
    // and so does a window asked for it (the browser's tests read it from the console).
    if (options.Headless || options.EventLines || script) {
        eventLog = std::make_unique<EventLog>(log);
    }
    EventLog* eventLines = eventLog.get();
    auto registerScene = [eventLines](SceneIndex index, const char* name,
                                      Engine::SceneManager::Builder builder) {
        Engine::SceneManager::Register(
            static_cast<int>(index), name, [eventLines, index, builder](Engine::Scene& scene) {
                if (eventLines) {
                    eventLines->Print("scene " + std::to_string(static_cast<int>(index)));
                }
                builder(scene);
            });
    };
    // A guest level puts its own configuration in force while it is played, and chooses itself.
    GuestLevel::Attach(levels, next);
    registerScene(SceneIndex::Loading, "Loading",
                  [this](Engine::Scene& scene) { LoadingScene::Build(scene, levels); });
    registerScene(SceneIndex::MainMenu, "MainMenu",
                  [this](Engine::Scene& scene) { MenuScene::Build(scene, next); });
    registerScene(SceneIndex::Game, "Game", [this](Engine::Scene& scene) {
        GuestLevel::BeforeGameScene();
        GameScene::Build(scene, next);
        GuestLevel::AfterGameScene();
    });
    if (options.Link) {
        GuestLevel::SetPendingLink(
            *options.Link, options.FromStudio ? GuestLevel::Origin::Studio : GuestLevel::Origin::Menu);
    }
    if (script) {
        Engine::GameObject* object = Engine::GameObject::Create("Script");
        auto* player = object->AddComponent<ScriptPlayer>();
        player->script = std::move(*script);
        player->keepRunning = !options.Headless;
        player->mover = MovePlayer::Create(options.Player);
        player->print = [eventLines](const std::string& line) {
            if (eventLines) {
                eventLines->Print(line);
            }
        };
    }
    if (options.CheckBoard) {
        Engine::GameObject* object = Engine::GameObject::Create("BoardWatch");
        object->AddComponent<BoardWatch>()->print = [eventLines](const std::string& line) {
            if (eventLines) {
                eventLines->Print(line);
            }
        };
    }
    Engine::SceneManager::LoadScene(static_cast<int>(first));
    return true;
}

int Launcher::Run(const LaunchOptions& options, const std::function<int()>& runLoop, std::ostream& log) {
    std::string error;
    if (!Prepare(options, log, &error)) {
        log.flush();
        Log::Error(error);
        return 2;
    }
    int status = runLoop();
    SaveFile::FinishPending();  // a save made at quit is on disk before the process ends
    if (const BoardWatch* watch = BoardWatch::Instance()) {
        Log::Info(Platform::Format("Board checks: {0} moves checked, {1} faults", watch->Checks(),
                                   watch->Faults()));
        if (watch->Faults() > 0 && status == 0) {
            status = 3;
        }
    }
    Shutdown();
    return status;
}

void Launcher::Shutdown() {
    eventLog.reset();
    GuestLevel::Reset();
}
