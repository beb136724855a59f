#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Chooses the level to play and stores it in Settings::Level.
class LevelSelector {
public:
    // The level that follows from the player's progress; a player past the last level gets the level
    // last lost, else a random one.
    static void SelectLevel();
    // The won level at `index` of the play order, played again for more stars; the player's own level
    // when that level is not won.
    static void SelectReplay(std::int32_t index);
    // Every level of the configuration in force is won.
    static bool AllLevelsWon();
    // The first level whose id is `id`; a random one when no level has it.
    static void SelectLevelById(std::int32_t id);

    // A developer's choice out of the play order (the level picker, --level-id): as SelectLevelById,
    // with the level marked picked.
    static void PickLevelById(std::int32_t id);
    // After a picked level: the row after it, picked too; the player's own level after the last row.
    static void PickNextLevel();
    // The level number the screens show for the level being played: a picked level's id, a replay's
    // place in the play order, else the player's level (the saved index + 1).
    static std::int32_t ShownLevelNumber();
    // What the screens call the level being played: its title when it has one (the daily challenge),
    // else `prefix` and its shown number ("LEVEL 12", "LV 12").
    static std::string ShownLevelName(std::string_view prefix);
};
