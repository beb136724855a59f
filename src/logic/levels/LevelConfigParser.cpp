#include "logic/levels/LevelConfigParser.h"

#include <utility>

#include "logic/util/JsonRecordReader.h"
#include "platform/services/Json.h"
#include "platform/services/Log.h"
#include "platform/services/Resources.h"
#include "platform/services/TextFormat.h"

#ifndef TUMBLETAP_LEVELS_CONFIG_URL
#define TUMBLETAP_LEVELS_CONFIG_URL ""
#endif

std::shared_ptr<const LevelConfig> LevelConfigParser::LevelConfig;
std::string LevelConfigParser::levelsConfigURL = TUMBLETAP_LEVELS_CONFIG_URL;

namespace {

constexpr std::string_view ShippedResource = "LevelsConfig";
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

LevelConfigEntity ReadLevel(const Platform::Json::Value& value, JsonReadProblems& problems,
                            std::string path) {
    LevelConfigEntity level;
    if (!value.is_object()) {
        // Kept as a row of defaults, so the play order of the later rows does not shift.
        problems.Add(path + " (not an object)");
        return level;
    }
    JsonRecordReader reader(value, problems, std::move(path));
    reader.Int("Lvl", level.Lvl);
    reader.String("Pack", level.Pack);
    reader.Int("Rows", level.Rows);
    reader.Int("Columns", level.Columns);
    reader.Int("GridShape", level.GridShape);
    reader.Int("TilesAmount", level.TilesAmount);
    reader.Int("Moves", level.Moves);
    reader.String("TargetType", level.TargetType);
    reader.String("SpawnDistribution", level.SpawnDistribution);
    level.StarScores = ReadStarScores(value, reader);
    return level;
}

AllTilesData ReadRow(const Platform::Json::Value& value, JsonReadProblems& problems, std::string path) {
    AllTilesData row(0);
    if (!value.is_object()) {
        problems.Add(path + " (not an object)");
        return row;
    }
    JsonRecordReader reader(value, problems, std::move(path));
    reader.String("Name", row.Name);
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

std::vector<AllTilesData> ReadTable(const Platform::Json::Value& root, std::string_view key,
                                    JsonReadProblems& problems) {
    std::vector<AllTilesData> rows;
    if (const auto* array = ArrayField(root, key, problems)) {
        rows.reserve(array->size());
        for (size_t i = 0; i < array->size(); ++i) {
            rows.push_back(ReadRow((*array)[i], problems, Indexed(key, i)));
        }
    }
    return rows;
}

}  // namespace

std::optional<LevelConfig> LevelConfigParser::Parse(std::string_view text, std::string* error) {
    std::string parseError;
    auto json = Platform::Json::Parse(text, &parseError);
    if (!json) {
        if (error) {
            *error = "not JSON: " + parseError;
        }
        return std::nullopt;
    }
    if (!json->is_object()) {
        if (error) {
            *error = "the text is not a JSON object";
        }
        return std::nullopt;
    }

    ::LevelConfig config;
    JsonReadProblems problems;
    if (const auto* levels = ArrayField(*json, "Levels", problems)) {
        config.Levels.reserve(levels->size());
        for (size_t i = 0; i < levels->size(); ++i) {
            config.Levels.push_back(std::make_shared<const LevelConfigEntity>(
                ReadLevel((*levels)[i], problems, Indexed("Levels", i))));
        }
    }
    config.Targets = ReadTable(*json, "Targets", problems);
    config.TileDistribution = ReadTable(*json, "TileDistribution", problems);
    if (!problems.Empty()) {
        Log::Warning(
            Platform::Format("Levels configuration: {0} values of the wrong type were read as defaults: {1}",
                             problems.Count(), problems.Describe()));
    }
    return config;
}

bool LevelConfigParser::ApplyText(std::string_view text, std::string_view source) {
    std::string error;
    auto config = Parse(text, &error);
    if (!config) {
        Log::Error(Platform::Format(
            "Levels configuration from {0} not applied ({1}); the configuration in force stays",
            std::string(source), error));
        return false;
    }
    if (config->Levels.empty()) {
        Log::Error(Platform::Format(
            "Levels configuration from {0} not applied (it has no levels); the configuration in force stays",
            std::string(source)));
        return false;
    }
    LevelConfig = std::make_shared<const ::LevelConfig>(std::move(*config));
    return true;
}

bool LevelConfigParser::LoadShipped() {
    std::string error;
    auto text = Platform::Resources::LoadText(ShippedResource, &error);
    if (!text) {
        Log::Error("Levels configuration resource LevelsConfig not loaded: " + error);
        return false;
    }
    return ApplyText(*text, ShippedResource);
}

void LevelConfigParser::LogCounts() {
    const size_t levels = LevelConfig ? LevelConfig->Levels.size() : 0;
    const size_t targets = LevelConfig ? LevelConfig->Targets.size() : 0;
    const size_t distribution = LevelConfig ? LevelConfig->TileDistribution.size() : 0;
    Log::Info(Platform::Format("Level data received: {0}", levels));
    Log::Info(Platform::Format("Targets: {0}", targets));
    Log::Info(Platform::Format("Tile distribution: {0}", distribution));
}
