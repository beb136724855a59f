#include "logic/levels/ConfigAssets.h"

#include <utility>

#include "platform/services/Log.h"
#include "platform/services/Resources.h"

namespace {

constexpr const char* GeneralConfigPath = "Entities/GeneralConfig";
constexpr const char* BoardShapesPath = "Entities/BoardShapeDatabase";
constexpr const char* GameRulesPath = "Entities/GameRules";

// The assets hold their start values until the first-use load replaces them, so a read that happens
// while the load runs still finds an object.
struct State {
    bool loaded = false;
    bool loading = false;
    GeneralConfig generalConfig;
    BoardShapes boardShapes;
    GameRules gameRules;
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

void ConfigAssets::Load() {
    State& state = Current();
    if (state.loaded || state.loading) {
        return;
    }
    state.loading = true;
    state.generalConfig = LoadGeneralConfig(state.generalConfigDamage);
    state.boardShapes = LoadAsset<::BoardShapes>(BoardShapesPath);
    state.gameRules = LoadAsset<::GameRules>(GameRulesPath);
    state.loading = false;
    state.loaded = true;
}

std::string ConfigAssets::RequiredAssetsProblem() {
    Load();
    const std::string& damage = Current().generalConfigDamage;
    return damage.empty() ? std::string() : std::string(GeneralConfigPath) + ": " + damage;
}

const GeneralConfig& ConfigAssets::GeneralConfig() {
    Load();
    return Current().generalConfig;
}

const BoardShapes& ConfigAssets::BoardShapes() {
    Load();
    return Current().boardShapes;
}

const GameRules& ConfigAssets::GameRules() {
    Load();
    return Current().gameRules;
}

void ConfigAssets::SetGeneralConfig(::GeneralConfig config) {
    Load();
    Current().generalConfig = std::move(config);
}

void ConfigAssets::SetBoardShapes(::BoardShapes shapes) {
    Load();
    Current().boardShapes = std::move(shapes);
}

void ConfigAssets::SetGameRules(::GameRules rules) {
    Load();
    Current().gameRules = std::move(rules);
}

void ConfigAssets::Reset() {
    Current() = State{};
}
