/*
 * Picks a row of the levels configuration and wraps it in a fresh level, which stays chosen until
 * another replaces it. The entry points differ in how they find the row: by saved progress, replay
 * index, id or the neighbour of the current level. They fall back on one another, ending at the
 * player's own level or a random row. When there is no usable configuration or the row is empty,
 * the earlier choice stays, so callers that mark the level first check that a new one was made.
 */
#include "logic/core/LevelSelector.h"

#include <algorithm>
#include <iterator>
#include <memory>

#include "logic/core/Settings.h"
#include "logic/levels/GeneralConfig.h"
#include "logic/levels/Level.h"
#include "logic/persistence/Player.h"
#include "platform/services/Log.h"
#include "platform/services/Random.h"
#include "platform/services/TextFormat.h"

namespace {

// The levels in force, or nullptr (logged) when there is nothing to select from.
const LevelConfig* LevelsInForce(const LevelCatalog& levels) {
    const auto& config = levels.Config();
    if (!config || config->Levels.empty()) {
        Log::Error("No levels configuration with levels is in force; the level is not changed");
        return nullptr;
    }
    return config.get();
}

// A random index from MinRandomLevelIndex up to but not including the last row. When that range is
// empty or lies outside the list (a short configuration), the last row.
size_t RandomLevelIndex(const LevelConfig& config) {
    // The list must not be empty, or the last index would be -1; callers get it through
    // LevelsInForce, which rules that out.
    const int count = static_cast<int>(config.Levels.size());
    const int lowest = Settings::GeneralConfig().MinRandomLevelIndex;
    // With 10 rows, a lowest index of 3 draws from 3 to 8, while 9 leaves no range and gives row
    // 9.
    if (lowest < 0 || lowest >= count - 1) {
        return static_cast<size_t>(count - 1);
    }
    return static_cast<size_t>(Random::Range(lowest, count - 1));
}

}  // namespace

void LevelSelector::Select(const std::shared_ptr<const LevelConfigEntity>& row) {
    if (!row) {
        Log::Error("The chosen row of the levels configuration is empty; the level is not changed");
        return;
    }
    // The configuration is used without a check here, so callers confirm first that one is in
    // force.
    chosen = std::make_shared<Level>(row, levels->Config().get());
}

void LevelSelector::SelectLevel() {
    const LevelConfig* config = LevelsInForce(*levels);
    if (!config) {
        return;
    }
    Player& player = Settings::Player();
    std::int32_t index = player.Level();
    const auto count = static_cast<std::int64_t>(config->Levels.size());
    if (index < 0) {
        Log::Warning(Platform::Format("Saved level index {0} is negative; the first level is played", index));
        player.CorrectNegativeLevel();
        index = 0;
    }
    if (index > count - 1 && !Settings::GeneralConfig().RandomLevelAfterLast) {
        // The end of the levels: the last one again, for more stars (the menu says all are won).
        Log::Info("Every level is won; the last level is played again");
        // SelectReplay returns to SelectLevel when the row is not won, so this relies on the last
        // row counting as won once the saved index is past it.
        SelectReplay(static_cast<std::int32_t>(count - 1));
        return;
    }
    if (index > count - 1) {
        // The lost level is stored as an id, not an index, and only a positive one counts. An id
        // no row has ends in a random level.
        if (player.LostLevel() > 0) {
            Log::Warning("All lvls were completed. Failed lvl was found. Launch failed level.");
            SelectLevelById(player.LostLevel());
            return;
        }
        Log::Warning("All lvls were completed. Launch random level.");
        Select(config->Levels[RandomLevelIndex(*config)]);
        return;
    }
    Select(config->Levels[static_cast<size_t>(index)]);
}

void LevelSelector::SelectReplay(std::int32_t index) {
    const LevelConfig* config = LevelsInForce(*levels);
    if (!config) {
        return;
    }
    const auto count = static_cast<std::int64_t>(config->Levels.size());
    if (index < 0 || index >= count || !Settings::Player().IsWon(index)) {
        SelectLevel();
        return;
    }
    const auto& row = config->Levels[static_cast<size_t>(index)];
    Select(row);
    // Select keeps the old level when the row is empty, so the replay index is set only on a level
    // built from this row.
    if (row && chosen && chosen->DataPtr() == row) {
        chosen->SetReplayIndex(index);
    }
}

bool LevelSelector::AllLevelsWon() const {
    const auto& config = levels->Config();
    // The saved index counts from 0: with 20 levels the last is 19, and a saved 20 means all are
    // won.
    return config && !config->Levels.empty() &&
           static_cast<std::int64_t>(Settings::Player().Level()) >=
               static_cast<std::int64_t>(config->Levels.size());
}

void LevelSelector::SelectLevelById(std::int32_t id) {
    const LevelConfig* config = LevelsInForce(*levels);
    if (!config) {
        return;
    }
    for (const auto& row : config->Levels) {
        if (row && row->Lvl == id) {
            Select(row);
            return;
        }
    }
    Log::Warning("Lvl id not found. Launch random level.");
    Select(config->Levels[RandomLevelIndex(*config)]);
}

void LevelSelector::PickLevelById(std::int32_t id) {
    // The new level is built while the old one is still held, so their addresses differ and
    // comparing them shows whether a choice was made.
    const Level* before = chosen.get();
    SelectLevelById(id);
    if (chosen && chosen.get() != before) {
        chosen->SetPicked(true);
    }
}

void LevelSelector::PickNextLevel() {
    const auto& config = levels->Config();
    if (chosen && config) {
        const auto& levels = config->Levels;
        auto at = std::find(levels.begin(), levels.end(), chosen->DataPtr());
        // Rows are matched by pointer, not by id, so a level built from a replaced configuration
        // is not found and the player's own level follows. An empty next row ends the same way.
        if (at != levels.end() && std::next(at) != levels.end() && *std::next(at)) {
            auto next = std::make_shared<Level>(*std::next(at), config.get());
            next->SetPicked(true);
            chosen = std::move(next);
            return;
        }
    }
    SelectLevel();
}

std::string LevelSelector::ShownLevelName(const Level* level, std::string_view prefix) {
    if (level && !level->Title().empty()) {
        return level->Title();
    }
    return std::string(prefix) + " " + std::to_string(ShownLevelNumber(level));
}

std::int32_t LevelSelector::ShownLevelNumber(const Level* level) {
    // Picked is tested before replay, so a level marked as both shows its id.
    if (level && level->Picked()) {
        return level->Id();
    }
    if (level && level->IsReplay()) {
        return level->ReplayIndex() + 1;
    }
    return Settings::Player().LevelView();
}
