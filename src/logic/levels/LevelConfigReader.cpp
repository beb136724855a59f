#include "logic/levels/LevelConfigReader.h"

#include <cstdlib>
#include <iterator>
#include <memory>
#include <utility>

#include "logic/levels/ConfigAssets.h"
#include "logic/levels/GameRules.h"
#include "platform/services/Log.h"
#include "platform/services/TextFormat.h"

namespace {

constexpr size_t StarCount = 3;

// The optional star scores of a level row: three positive integers, each above the one before.
// Anything else is noted and left out, so the level falls back to the derived scale.
std::vector<std::int32_t> ReadStarScores(const Platform::Json::Value& row, JsonRecordReader& reader) {
    const Platform::Json::Value* value = Platform::Json::Find(row, "StarScores");
    if (!value) {
        return {};
    }
    std::vector<std::int32_t> scores;
    if (value->is_array() && value->size() == StarCount) {
        for (const auto& entry : *value) {
            std::int32_t score = 0;
            if (!Platform::Json::AsInt(entry, score) || score <= 0 ||
                (!scores.empty() && score <= scores.back())) {
                break;
            }
            scores.push_back(score);
        }
    }
    if (scores.size() != StarCount) {
        reader.Problem("StarScores");
        return {};
    }
    return scores;
}

// "Levels[3]" with the level's id when it has one.
std::string RowName(const std::string& path, const LevelConfigEntity& level, bool hasId) {
    return hasId ? path + " (Level " + std::to_string(level.Lvl) + ")" : path;
}

// Notes the required fields that `read` says are absent or of the wrong type, as one refusal.
void RequireFields(const std::string& row, const char* const* names, const bool* read, size_t count,
                   std::vector<std::string>& refusals) {
    std::string missing;
    for (size_t i = 0; i < count; ++i) {
        if (!read[i]) {
            missing += (missing.empty() ? "" : ", ") + std::string(names[i]);
        }
    }
    if (!missing.empty()) {
        refusals.push_back(row + " lacks " + missing + " (absent or not of the right type)");
    }
}

// One level row. `usable` tells whether the row is an object with at least one level field of the
// right type; a row that is not (a number, a list, every field wrong) is only a row of defaults. A row
// that is not an object, or lacks a required field, is refused.
LevelConfigEntity ReadLevel(const Platform::Json::Value& value, JsonReadProblems& problems, std::string path,
                            bool& usable, std::vector<std::string>& refusals) {
    LevelConfigEntity level;
    usable = false;
    if (!value.is_object()) {
        // Kept as a row of defaults, so the play order of the later rows does not shift.
        problems.Add(path + " (not an object)");
        refusals.push_back(path + " is not an object");
        return level;
    }
    JsonRecordReader reader(value, problems, path);
    const bool lvl = reader.Int("Lvl", level.Lvl);
    const bool pack = reader.String("Pack", level.Pack);
    const bool rows = reader.Int("Rows", level.Rows);
    const bool columns = reader.Int("Columns", level.Columns);
    const bool gridShape = reader.Int("GridShape", level.GridShape);
    const bool tilesAmount = reader.Int("TilesAmount", level.TilesAmount);
    const bool moves = reader.Int("Moves", level.Moves);
    const bool targetType = reader.String("TargetType", level.TargetType);
    const bool spawn = reader.String("SpawnDistribution", level.SpawnDistribution);
    usable = lvl || pack || rows || columns || gridShape || tilesAmount || moves || targetType || spawn;
    static constexpr const char* Required[] = {"Lvl",   "Rows",       "Columns",          "TilesAmount",
                                               "Moves", "TargetType", "SpawnDistribution"};
    const bool required[] = {lvl, rows, columns, tilesAmount, moves, targetType, spawn};
    RequireFields(RowName(path, level, lvl), Required, required, std::size(Required), refusals);
    level.StarScores = ReadStarScores(value, reader);
    return level;
}

AllTilesData ReadRow(const Platform::Json::Value& value, JsonReadProblems& problems, std::string path,
                     std::vector<std::string>& refusals) {
    AllTilesData row(0);
    if (!value.is_object()) {
        problems.Add(path + " (not an object)");
        refusals.push_back(path + " is not an object");
        return row;
    }
    JsonRecordReader reader(value, problems, path);
    static constexpr const char* Required[] = {"Name"};
    const bool required[] = {reader.String("Name", row.Name)};
    RequireFields(path, Required, required, std::size(Required), refusals);
    reader.Int("Tile01", row.Tile01);
    reader.Int("Tile02", row.Tile02);
    reader.Int("Tile03", row.Tile03);
    reader.Int("Tile04", row.Tile04);
    reader.Int("Tile05", row.Tile05);
    reader.Int("Tile06", row.Tile06);
    return row;
}

// The array under `key`, or nullptr (absent, or of the wrong type, which is noted).
const Platform::Json::Value* ArrayField(const Platform::Json::Value& root, std::string_view key,
                                        JsonReadProblems& problems) {
    const Platform::Json::Value* value = Platform::Json::Find(root, key);
    if (value && !value->is_array()) {
        problems.Add(std::string(key) + " (not a list)");
        return nullptr;
    }
    return value;
}

std::string Indexed(std::string_view key, size_t index) {
    return std::string(key) + "[" + std::to_string(index) + "]";
}

const char* KeyOf(bool levels, bool targets) {
    return levels ? "Levels" : (targets ? "Targets" : "TileDistribution");
}

// Asks for and frees one block large enough to make the C library tidy its small free blocks.
void TidyFreedBlocks() {
    constexpr std::size_t LargeBlockBytes = 96 * 1024;
    char* block = static_cast<char*>(std::malloc(LargeBlockBytes));
    if (block) {
        *static_cast<volatile char*>(block) = 0;  // the block is really taken, not optimised away
        std::free(block);
    }
}

}  // namespace

LevelConfigReader::LevelConfigReader(std::string_view text)
    : LevelConfigReader(text, ConfigAssets::GeneralConfig(), ConfigAssets::GameRules().Selection) {}

LevelConfigReader::LevelConfigReader(std::string_view text, const GeneralConfig& limits, SelectionType rule)
    : parser(text), limits(limits), rule(rule) {}

void LevelConfigReader::Enter(Phase next) {
    phase = next;
    nextRow = 0;
    rows = nullptr;
    if (next == Phase::Levels || next == Phase::Targets || next == Phase::TileDistribution) {
        const char* key = KeyOf(next == Phase::Levels, next == Phase::Targets);
        rows = ArrayField(json, key, problems);
        if (rows && rows->size() > LevelConfigCheck::MaxRows) {
            // Refused before a row is read: no real configuration comes near, and reading millions
            // of rows would take the memory of millions of levels.
            error = Platform::Format("its {0} list has {1} rows, more than the {2} a configuration may hold",
                                     std::string(key), rows->size(), LevelConfigCheck::MaxRows);
            result.reset();
            Enter(Phase::Release);
            return;
        }
        if (rows) {
            if (next == Phase::Levels) {
                result->Levels.reserve(rows->size());
            } else {
                (next == Phase::Targets ? result->Targets : result->TileDistribution).reserve(rows->size());
            }
        }
    }
}

bool LevelConfigReader::ReadRows() {
    const bool levels = phase == Phase::Levels;
    const bool targets = phase == Phase::Targets;
    const char* key = KeyOf(levels, targets);
    const std::size_t end = rows ? std::min(rows->size(), nextRow + RowsPerStep) : 0;
    for (; nextRow < end; ++nextRow) {
        const Platform::Json::Value& row = (*rows)[nextRow];
        if (levels) {
            bool usable = false;
            const std::size_t refusals = findings.Refusals.size();
            result->Levels.push_back(std::make_shared<const LevelConfigEntity>(
                ReadLevel(row, problems, Indexed(key, nextRow), usable, findings.Refusals)));
            unreadLevels.push_back(findings.Refusals.size() != refusals);
            usableLevels += usable ? 1 : 0;
        } else {
            (targets ? result->Targets : result->TileDistribution)
                .push_back(ReadRow(row, problems, Indexed(key, nextRow), findings.Refusals));
        }
    }
    return rows == nullptr || nextRow >= rows->size();
}

bool LevelConfigReader::CheckLevels() {
    if (nextRow == 0) {
        LevelConfigCheck::CheckTables(*result, findings);
    }
    const std::size_t end = std::min(result->Levels.size(), nextRow + RowsPerStep);
    for (; nextRow < end; ++nextRow) {
        if (!unreadLevels[nextRow]) {  // a row refused as read is not a level to check
            LevelConfigCheck::CheckLevel(*result, nextRow, limits, rule, findings);
        }
    }
    return nextRow >= result->Levels.size();
}

bool LevelConfigReader::Release() {
    // Frees the parsed text from its deepest last values up, a bounded number per step, so even a
    // value nested a million deep goes without a long pause.
    if (releasePath.empty()) {
        if (!(json.is_array() || json.is_object()) || json.empty()) {
            json = nullptr;
            return true;
        }
        releasePath.push_back(&json);
    }
    // The C library tidies the small blocks freed so far when a large block is asked for or freed;
    // one such block a step keeps that tidying a little per step, not all at once when the last big
    // list goes.
    TidyFreedBlocks();
    for (std::size_t freed = 0; freed < ValuesFreedPerStep; ++freed) {
        Platform::Json::Value& top = *releasePath.back();
        if (top.empty()) {
            releasePath.pop_back();
            if (releasePath.empty()) {
                json = nullptr;
                return true;
            }
            continue;  // the emptied container goes with its parent's next removal
        }
        Platform::Json::Value& last = top.is_array() ? top.back() : std::prev(top.end()).value();
        if ((last.is_array() || last.is_object()) && !last.empty()) {
            releasePath.push_back(&last);
        } else if (top.is_array()) {
            auto& elements = top.get_ref<Platform::Json::Value::array_t&>();
            // The list keeps its storage until it is empty and goes with its parent: shrinking it
            // as it empties would copy what is left each time, quadratic in its length.
            elements.pop_back();
        } else {
            top.erase(std::prev(top.end()));
        }
    }
    return false;
}

bool LevelConfigReader::Step() {
    switch (phase) {
        case Phase::Text:
            if (!parser.Step(TextSliceBytes)) {
                return false;
            }
            if (!parser.Result()) {
                error = "not JSON: " + parser.Error();
                phase = Phase::Finished;
                return true;
            }
            json = std::move(*parser.Result());
            parser.Result().reset();
            if (!json.is_object()) {
                error = "the text is not a JSON object";
                Enter(Phase::Release);
                return false;
            }
            result.emplace();
            Enter(Phase::Levels);
            return false;
        case Phase::Levels:
        case Phase::Targets:
        case Phase::TileDistribution:
            if (ReadRows()) {
                if (phase == Phase::TileDistribution) {
                    if (!problems.Empty()) {
                        Log::Warning(Platform::Format(
                            "Levels configuration: {0} values of the wrong type were read as defaults: {1}",
                            problems.Count(), problems.Describe()));
                    }
                    if (!result->Levels.empty() && usableLevels == 0) {
                        // Rows that are all defaults would replace every real level with one made-up board.
                        error = "it has no usable level rows";
                        result.reset();
                        Enter(Phase::Release);
                    } else {
                        Enter(Phase::Check);
                    }
                } else {
                    Enter(phase == Phase::Levels ? Phase::Targets : Phase::TileDistribution);
                }
            }
            return false;
        case Phase::Check:
            if (CheckLevels()) {
                Enter(Phase::Release);
            }
            return false;
        case Phase::Release:
            if (Release()) {
                phase = Phase::Finished;
                return true;
            }
            return false;
        case Phase::Finished:
            return true;
    }
    return true;
}
