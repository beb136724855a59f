#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "logic/levels/LevelConfigEntity.h"
#include "logic/levels/PackName.h"

// The level being played: a view over one row of the levels configuration. Sizes, tile count and
// moves are clamped into the GeneralConfig ranges at every read; the objective and spawn rows are
// looked up by name in the configuration in force at every read.
class Level {
public:
    // Keeps the row (shared with the configuration, never changed) and fixes the pack, drawing a
    // random one when the row names none. Throws ArgumentNullError for an empty row.
    explicit Level(std::shared_ptr<const LevelConfigEntity> data);

    std::int32_t Id() const { return data->Lvl; }
    std::int32_t Rows() const;
    std::int32_t Columns() const;
    // Not clamped: an index beyond the shapes of this size gives the full board.
    std::int32_t GridShape() const { return data->GridShape; }
    std::int32_t UniqueTilesAmount() const;
    std::int32_t Moves() const;
    PackName Pack() const { return pack; }
    // Objective amount per tile id, UniqueTilesAmount entries (of the level being played).
    std::vector<std::int32_t> TargetDistribution() const;
    // Spawn weight per tile id, always six entries.
    std::vector<std::int32_t> SpawnDistribution() const;

    // Chosen by a developer out of the play order (the level picker, --level-id): its result leaves
    // the saved progress and the analytics alone, and it is shown by its id.
    bool Picked() const { return picked; }
    void SetPicked(bool value) { picked = value; }
    // A won level played again for more stars, by its index in play order (-1: not a replay): only a
    // better result is kept, and the play order stays where it is.
    bool IsReplay() const { return replayIndex >= 0; }
    std::int32_t ReplayIndex() const { return replayIndex; }
    void SetReplayIndex(std::int32_t index) { replayIndex = index; }

    const LevelConfigEntity& Data() const { return *data; }
    const std::shared_ptr<const LevelConfigEntity>& DataPtr() const { return data; }

private:
    std::shared_ptr<const LevelConfigEntity> data;
    PackName pack;
    bool picked = false;
    std::int32_t replayIndex = -1;
};
