#include "logic/persistence/Saves.h"

#include <optional>

#include "logic/persistence/LocalSettingsData.h"
#include "logic/persistence/PlayerData.h"
#include "logic/persistence/SavingSystem.h"

namespace {

// The saves hold their start values until the first-use load replaces them, so a read that happens
// while the load runs (a mute handler, say) still finds an object.
struct State {
    bool loaded = false;
    bool loading = false;
    Player player{std::nullopt};
    LocalSettings localSettings{std::nullopt};
};

State& Current() {
    static State state;
    return state;
}

}  // namespace

void Saves::Load() {
    State& state = Current();
    if (state.loaded || state.loading) {
        return;
    }
    state.loading = true;
    state.player = ::Player(SavingSystem<PlayerData>::LoadJsonGameData());
    state.localSettings = ::LocalSettings(SavingSystem<LocalSettingsData>::LoadJsonGameData());
    state.loading = false;
    state.loaded = true;
}

Player& Saves::Player() {
    Load();
    return Current().player;
}

LocalSettings& Saves::LocalSettings() {
    Load();
    return Current().localSettings;
}

void Saves::Reset() {
    Current() = State{};
}
