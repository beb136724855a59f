#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "logic/levels/LevelConfigEntity.h"
#include "logic/levels/PackName.h"

class BoardShapes;
struct LevelConfig;

// A level to play: one row of the levels configuration and what it names. Sizes, tile count and
// moves are clamped into the GeneralConfig ranges at every read; the objective row, the spawn row and
// the board shape are looked up once, when the level is made, in the levels configuration it is made
// from and the board shapes in force then, so a run never reads them from the process.
class Level {
public:
    // Keeps the row (shared with the configuration, never changed), fixes the pack (drawing a random
    // one when the row names none) and resolves its objective and spawn rows in `config` (null: none)
    // and its shape in the board shapes in force. Throws ArgumentNullError for an empty row.
    Level(std::shared_ptr<const LevelConfigEntity> data, const LevelConfig* config);
    // The same with its shape in `shapes`: nothing of the process is read but the GeneralConfig, so a
    // level may be made away from the game's thread (the daily challenge's check).
    Level(std::shared_ptr<const LevelConfigEntity> data, const LevelConfig* config,
          const BoardShapes& shapes);

    std::int32_t Id() const { return data->Lvl; }
    std::int32_t Rows() const;
    std::int32_t Columns() const;
    // Not clamped: an index beyond the shapes of this size gives the full board.
    std::int32_t GridShape() const { return data->GridShape; }
    std::int32_t UniqueTilesAmount() const;
    std::int32_t Moves() const;
    PackName Pack() const { return pack; }
    // Objective amount per tile id, this level's UniqueTilesAmount entries.
    std::vector<std::int32_t> TargetDistribution() const;
    // Spawn weight per tile id, always six entries.
    std::vector<std::int32_t> SpawnDistribution() const { return spawnRow; }
    // The cell codes of its board shape (0 ordinary, 1 block, 2 glass), row 0 first, for the size it
    // had when it was made.
    const std::vector<std::vector<std::int32_t>>& ShapeCodes() const { return shapeCodes; }

    // Chosen by a developer out of the play order (the level picker, --level-id): its result leaves
    // the saved progress and the analytics alone, and it is shown by its id.
    bool Picked() const { return picked; }
    void SetPicked(bool value) { picked = value; }
    // A won level played again for more stars, by its index in play order (-1: not a replay): only a
    // better result is kept, and the play order stays where it is.
    bool IsReplay() const { return replayIndex >= 0; }
    std::int32_t ReplayIndex() const { return replayIndex; }
    void SetReplayIndex(std::int32_t index) { replayIndex = index; }

    // What the screens call the level in place of its number (the daily challenge); empty: its number.
    const std::string& Title() const { return title; }
    void SetTitle(std::string value) { title = std::move(value); }

    const LevelConfigEntity& Data() const { return *data; }
    const std::shared_ptr<const LevelConfigEntity>& DataPtr() const { return data; }

private:
    std::shared_ptr<const LevelConfigEntity> data;
    PackName pack;
    std::vector<std::int32_t> targetRow;
    std::vector<std::int32_t> spawnRow;
    std::vector<std::vector<std::int32_t>> shapeCodes;
    bool picked = false;
    std::int32_t replayIndex = -1;
    std::string title;
};
