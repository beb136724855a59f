#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "logic/levels/GeneralConfig.h"
#include "logic/levels/LevelConfig.h"
#include "logic/levels/LevelConfigCheck.h"
#include "logic/levels/SelectionType.h"
#include "logic/util/JsonRecordReader.h"
#include "platform/services/JsonIncrementalParser.h"

// Reads a levels configuration text in bounded steps: the JSON a slice of text at a time, then the
// rows a batch at a time, then checks the levels a batch at a time (LevelConfigCheck), then frees
// the parsed JSON a batch at a time. LevelConfigParser::Parse runs
// every step at once; the levels download runs them on the task runner, so even a large text never
// holds up a frame (off the main thread, or a slice per frame where there are no threads).
class LevelConfigReader {
public:
    static constexpr std::size_t TextSliceBytes = 64 * 1024;
    static constexpr std::size_t RowsPerStep = 256;
    static constexpr std::size_t ValuesFreedPerStep = 4096;

    // `text` must outlive the reader. The levels are checked with the game's limits and rule as they
    // are when the reader is made.
    explicit LevelConfigReader(std::string_view text);
    // Checks with the given limits and rule instead.
    LevelConfigReader(std::string_view text, const GeneralConfig& limits, SelectionType rule);
    LevelConfigReader(const LevelConfigReader&) = delete;
    LevelConfigReader& operator=(const LevelConfigReader&) = delete;

    // Does one slice of the work; true once finished.
    bool Step();
    // Once finished: the configuration (see LevelConfigParser::Parse), or nothing with Error().
    std::optional<LevelConfig>& Result() { return result; }
    const std::string& Error() const { return error; }
    // Once finished with a configuration: what the check found. Rows that are not objects, or lack a
    // required field (Lvl, Rows, Columns, TilesAmount, Moves, TargetType and SpawnDistribution of a
    // level; Name of a Targets or TileDistribution row), are refusals too.
    const LevelConfigFindings& Findings() const { return findings; }

private:
    enum class Phase : std::uint8_t { Text, Levels, Targets, TileDistribution, Check, Release, Finished };

    void Enter(Phase next);
    bool ReadRows();
    bool CheckLevels();
    bool Release();

    Phase phase = Phase::Text;
    Platform::Json::IncrementalParser parser;
    Platform::Json::Value json;
    const Platform::Json::Value* rows = nullptr;  // the list being read
    std::size_t nextRow = 0;
    std::size_t usableLevels = 0;  // level rows with at least one field of the right type
    std::vector<Platform::Json::Value*> releasePath;
    JsonReadProblems problems;
    GeneralConfig limits;
    SelectionType rule;
    LevelConfigFindings findings;
    std::vector<bool> unreadLevels;  // per level row: refused as it was read
    std::optional<LevelConfig> result;
    std::string error;
};
