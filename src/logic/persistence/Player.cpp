#include "logic/persistence/Player.h"

#include <algorithm>
#include <limits>

#include "logic/core/Settings.h"
#include "logic/levels/Level.h"
#include "logic/persistence/SavingSystem.h"
#include "platform/services/Log.h"

namespace {

constexpr std::int32_t NoLostLevel = -10;

}  // namespace

Player::Player(std::optional<PlayerData> loaded) : data(loaded ? *loaded : PlayerData{}) {}

std::int32_t Player::LevelView() const {
    // A negative index (a damaged save) plays the first level, so it shows as that.
    const std::int64_t shown = std::max<std::int64_t>(1, std::int64_t{data.Level} + 1);
    return static_cast<std::int32_t>(std::min<std::int64_t>(shown, std::numeric_limits<std::int32_t>::max()));
}

void Player::IncreaseLevel(std::int32_t starsEarned) {
    if (data.Level < PlayerData::MaxLevel) {
        // A negative index means the first level was played.
        data.Level = data.Level < 0 ? 1 : data.Level + 1;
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
