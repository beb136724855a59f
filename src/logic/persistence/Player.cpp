#include "logic/persistence/Player.h"

#include <limits>

#include "logic/core/Settings.h"
#include "logic/levels/Level.h"
#include "logic/persistence/SavingSystem.h"
#include "platform/services/Log.h"

namespace {

constexpr std::int32_t NoLostLevel = -10;

}  // namespace

Player::Player(std::optional<PlayerData> loaded) : data(loaded ? *loaded : PlayerData{}) {}

void Player::IncreaseLevel(std::int32_t starsEarned) {
    if (data.Level < std::numeric_limits<std::int32_t>::max()) {
        data.Level += 1;
    }
    if (starsEarned > 0 && data.Stars <= std::numeric_limits<std::int32_t>::max() - starsEarned) {
        data.Stars += starsEarned;
    }
    data.LostLevel = NoLostLevel;
    SaveChanges();
}

void Player::CorrectNegativeLevel() {
    if (data.Level < 0) {
        data.Level = 0;
        SaveChanges();
    }
}

void Player::SaveLostLevel() {
    const auto& level = Settings::Level();
    if (!level) {
        Log::Error("Player: no level is being played; the lost level is not saved");
        return;
    }
    data.LostLevel = level->Id();
    SaveChanges();
}

void Player::SaveChanges() {
    SavingSystem<PlayerData>::SaveJsonGameData(data);
}
