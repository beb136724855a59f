#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "logic/levels/Level.h"
#include "logic/levels/LevelCatalog.h"

// Chooses the level to play next from the levels in force in its catalog and holds it until the game
// scene is built with it. Whoever runs the scenes owns one, beside the catalog it is handed.
class LevelSelector {
public:
    explicit LevelSelector(const LevelCatalog& levels) : levels(&levels) {}

    // The levels it chooses from.
    const LevelCatalog& Levels() const { return *levels; }

    // Empty until a level is chosen.
    const std::shared_ptr<Level>& Chosen() const { return chosen; }
    void Choose(std::shared_ptr<Level> level) { chosen = std::move(level); }

    // The level that follows from the player's progress; a player past the last level gets the level
    // last lost, else a random one.
    void SelectLevel();
    // The won level at `index` of the play order, played again for more stars; the player's own level
    // when that level is not won.
    void SelectReplay(std::int32_t index);
    // The first level whose id is `id`; a random one when no level has it.
    void SelectLevelById(std::int32_t id);

    // A developer's choice out of the play order (the level picker, --level-id): as SelectLevelById,
    // with the level marked picked.
    void PickLevelById(std::int32_t id);
    // After a picked level: the row after it, picked too; the player's own level after the last row.
    void PickNextLevel();

    // Every level of the configuration in force is won.
    bool AllLevelsWon() const;
    // The level number the screens show for `level`: a picked level's id, a replay's place in the play
    // order, else the player's level (the saved index + 1).
    static std::int32_t ShownLevelNumber(const Level* level);
    // What the screens call `level`: its title when it has one (the daily challenge), else `prefix` and
    // its shown number ("LEVEL 12", "LV 12").
    static std::string ShownLevelName(const Level* level, std::string_view prefix);

private:
    void Select(const std::shared_ptr<const LevelConfigEntity>& row);

    const LevelCatalog* levels;
    std::shared_ptr<Level> chosen;
};
