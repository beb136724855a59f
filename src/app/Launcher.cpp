#include "app/Launcher.h"

#include <memory>

#include "app/EventLog.h"
#include "app/GameScene.h"
#include "app/GameScript.h"
#include "app/SceneIndex.h"
#include "app/ScriptPlayer.h"
#include "core/Settings.h"
#include "levels/GameRules.h"
#include "levels/Level.h"
#include "levels/LevelConfigParser.h"
#include "levels/LevelSelector.h"
#include "platform/engine/Backend.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/services/FileStore.h"
#include "platform/services/Log.h"
#include "platform/services/Random.h"
#include "platform/services/Resources.h"
#include "platform/services/TextFormat.h"

namespace {

// The level played when no configuration is in force at all.
std::shared_ptr<Level> BuiltInTestLevel() {
    auto entity = std::make_shared<LevelConfigEntity>();
    entity->Lvl = 1;
    entity->Pack = "Colors";
    entity->Rows = 9;
    entity->Columns = 9;
    entity->TilesAmount = 5;
    entity->Moves = 25;
    return std::make_shared<Level>(entity);
}

std::unique_ptr<EventLog>& TheEventLog() {
    static std::unique_ptr<EventLog> log;
    return log;
}

}  // namespace

bool Launcher::Prepare(const LaunchOptions& options, std::ostream& log, std::string* error) {
    if (options.DataDir) {
        Platform::FileStore::SetDataDirectory(*options.DataDir);
    }
    if (options.Seed) {
        Random::Seed(*options.Seed);
    } else {
        Log::Info(Platform::Format("Random seed {0}", Random::SeedRandomly()));
    }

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
    if (options.Scene && *options.Scene != SceneIndex::Game) {
        *error = "this build starts in the game scene only (--scene game)";
        return false;
    }

    if (!LevelConfigParser::LevelConfig) {
        LevelConfigParser::LoadShipped();
    }
    if (options.BlastRule) {
        const char* path = *options.BlastRule ? "Entities/GameRules" : "Entities/GameRulesTap";
        if (auto json = Platform::Resources::LoadJson(path)) {
            Settings::SetGameRules(GameRules::FromJson(*json));
        }
    }
    if (options.LevelId) {
        LevelSelector::SelectLevelById(*options.LevelId);
    } else {
        LevelSelector::SelectLevel();
    }
    if (!Settings::Level()) {
        Settings::SetLevel(BuiltInTestLevel());
    }

    if (options.Headless) {
        TheEventLog() = std::make_unique<EventLog>(log);
    }
    Engine::SceneManager::Register(static_cast<int>(SceneIndex::Game), "Game", GameScene::Build);
    if (script) {
        Engine::GameObject* object = Engine::GameObject::Create("Script");
        auto* player = object->AddComponent<ScriptPlayer>();
        player->script = std::move(*script);
        player->keepRunning = !options.Headless;
        EventLog* eventLog = TheEventLog().get();
        player->print = [eventLog](const std::string& line) {
            if (eventLog) {
                eventLog->Print(line);
            }
        };
    }
    Engine::SceneManager::LoadScene(static_cast<int>(SceneIndex::Game));
    return true;
}

int Launcher::Run(const LaunchOptions& options, Engine::Backend& backend, std::ostream& log) {
    std::string error;
    if (!Prepare(options, log, &error)) {
        log.flush();
        Log::Error(error);
        return 2;
    }
    const int status = backend.Run();
    Shutdown();
    return status;
}

void Launcher::Shutdown() {
    TheEventLog().reset();
}
