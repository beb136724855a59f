#include "logic/core/Settings.h"

#include <optional>
#include <utility>

#include "logic/levels/BoardShapes.h"
#include "logic/levels/GameRules.h"
#include "logic/levels/GeneralConfig.h"
#include "logic/levels/Level.h"
#include "logic/persistence/LocalSettings.h"
#include "logic/persistence/LocalSettingsData.h"
#include "logic/persistence/Player.h"
#include "logic/persistence/PlayerData.h"
#include "logic/persistence/SavingSystem.h"
#include "platform/services/Log.h"
#include "platform/services/Resources.h"

namespace {

constexpr const char* GeneralConfigPath = "Entities/GeneralConfig";
constexpr const char* BoardShapesPath = "Entities/BoardShapeDatabase";
constexpr const char* GameRulesPath = "Entities/GameRules";

// The members hold their start values until the first-use load replaces them, so a read that
// happens while the load runs (a mute handler, say) still finds an object.
struct State {
    bool initialised = false;
    bool initialising = false;
    Player player{std::nullopt};
    LocalSettings localSettings{std::nullopt};
    GeneralConfig generalConfig;
    BoardShapes boardShapes;
    GameRules gameRules;
    std::shared_ptr<Level> level;
    // Why "Entities/GeneralConfig" cannot size a level; empty when it can.
    std::string generalConfigDamage;
};

State& Current() {
    static State state;
    return state;
}

template <typename T>
T LoadAsset(const char* resourcePath) {
    auto json = Platform::Resources::LoadJson(resourcePath);
    if (!json) {
        Log::Error(std::string(resourcePath) + " is not available; its start values are used");
        return T{};
    }
    return T::FromJson(*json);
}

// The limits every level is clamped into; `damage` says why the asset cannot give them.
GeneralConfig LoadGeneralConfig(std::string& damage) {
    auto json = Platform::Resources::LoadJson(GeneralConfigPath);  // logs why it is not loaded
    if (!json) {
        Log::Error(std::string(GeneralConfigPath) + " is not available; its start values are used");
        damage = "it is missing or not valid JSON";
        return GeneralConfig{};
    }
    return GeneralConfig::FromJson(*json, &damage);
}

}  // namespace

std::string Settings::RequiredAssetsProblem() {
    EnsureInitialised();
    const std::string& damage = Current().generalConfigDamage;
    return damage.empty() ? std::string() : std::string(GeneralConfigPath) + ": " + damage;
}

void Settings::EnsureInitialised() {
    State& state = Current();
    if (state.initialised || state.initialising) {
        return;
    }
    state.initialising = true;
    state.player = ::Player(SavingSystem<PlayerData>::LoadJsonGameData());
    state.localSettings = ::LocalSettings(SavingSystem<LocalSettingsData>::LoadJsonGameData());
    state.generalConfig = LoadGeneralConfig(state.generalConfigDamage);
    state.boardShapes = LoadAsset<::BoardShapes>(BoardShapesPath);
    state.gameRules = LoadAsset<::GameRules>(GameRulesPath);
    state.initialising = false;
    state.initialised = true;
}

Player& Settings::Player() {
    EnsureInitialised();
    return Current().player;
}

LocalSettings& Settings::LocalSettings() {
    EnsureInitialised();
    return Current().localSettings;
}

const GeneralConfig& Settings::GeneralConfig() {
    EnsureInitialised();
    return Current().generalConfig;
}

const BoardShapes& Settings::BoardShapes() {
    EnsureInitialised();
    return Current().boardShapes;
}

const GameRules& Settings::GameRules() {
    EnsureInitialised();
    return Current().gameRules;
}

const std::shared_ptr<Level>& Settings::Level() {
    EnsureInitialised();
    return Current().level;
}

void Settings::SetLevel(std::shared_ptr<::Level> level) {
    EnsureInitialised();
    Current().level = std::move(level);
}

void Settings::SetGeneralConfig(::GeneralConfig config) {
    EnsureInitialised();
    Current().generalConfig = std::move(config);
}

void Settings::SetBoardShapes(::BoardShapes shapes) {
    EnsureInitialised();
    Current().boardShapes = std::move(shapes);
}

void Settings::SetGameRules(::GameRules rules) {
    EnsureInitialised();
    Current().gameRules = std::move(rules);
}

void Settings::Reset() {
    Current() = State{};
}
