#include "logic/levels/GeneralConfig.h"

#include <iterator>
#include <string>
#include <utility>

#include "logic/util/JsonRecordReader.h"
#include "platform/services/Log.h"
#include "platform/services/TextFormat.h"

namespace {

// A row of the levels configuration holds six tile values.
constexpr std::int32_t MaxTileIds = 6;
// The longest board side: a damaged asset must not make the game allocate a board of millions of cells.
constexpr std::int32_t MaxBoardSide = 64;

// True when the range was given as an object (its two values may still be of the wrong type);
// `whole` says whether both values were read.
bool ReadRange(JsonRecordReader& reader, std::string_view key, ClampedInt& range, bool& whole) {
    whole = false;
    const Platform::Json::Value* value = reader.Field(key);
    if (!value) {
        return false;
    }
    if (!value->is_object()) {
        reader.Problem(key);
        return false;
    }
    JsonRecordReader inner = reader.Nested(*value, key);
    const bool min = inner.Int("min", range.min);
    const bool max = inner.Int("max", range.max);
    whole = min && max;
    return true;
}

// Keeps a range inside [lowest, highest] and in order, with a warning for every correction.
void Limit(std::string_view name, ClampedInt& range, std::int32_t lowest, std::int32_t highest) {
    if (range.min > range.max) {
        Log::Warning(Platform::Format("GeneralConfig: {0} has min {1} above max {2}; the two are swapped",
                                      std::string(name), range.min, range.max));
        std::swap(range.min, range.max);
    }
    if (range.min < lowest || range.max > highest) {
        ClampedInt fixed{range.min < lowest ? lowest : (range.min > highest ? highest : range.min),
                         range.max > highest ? highest : (range.max < lowest ? lowest : range.max)};
        Log::Warning(
            Platform::Format("GeneralConfig: {0} range {1}..{2} lies outside {3}..{4}; using {5}..{6}",
                             std::string(name), range.min, range.max, lowest, highest, fixed.min, fixed.max));
        range = fixed;
    }
}

}  // namespace

GeneralConfig GeneralConfig::FromJson(const Platform::Json::Value& json, std::string* damage) {
    GeneralConfig config;
    if (!json.is_object()) {
        Log::Error("GeneralConfig: the asset is not a JSON object; using the start values");
        if (damage) {
            *damage = "it is not a JSON object";
        }
        return config;
    }
    JsonReadProblems problems;
    JsonRecordReader reader(json, problems);
    reader.Float("TileSize", config.TileSize);
    reader.Float("HeightOffset", config.HeightOffset);
    reader.Int("MinRandomLevelIndex", config.MinRandomLevelIndex);
    reader.OptionalBool("RandomLevelAfterLast", config.RandomLevelAfterLast);
    bool whole[4] = {};
    const bool rowsRead = ReadRange(reader, "Rows", config.Rows, whole[0]);
    const bool columnsRead = ReadRange(reader, "Columns", config.Columns, whole[1]);
    const bool tilesRead = ReadRange(reader, "UniqueTilesAmount", config.UniqueTilesAmount, whole[2]);
    const bool movesRead = ReadRange(reader, "Moves", config.Moves, whole[3]);
    if (damage) {
        static constexpr const char* Ranges[] = {"Rows", "Columns", "UniqueTilesAmount", "Moves"};
        std::string lacking;
        for (size_t i = 0; i < std::size(Ranges); ++i) {
            if (!whole[i]) {
                lacking += (lacking.empty() ? "" : ", ") + std::string(Ranges[i]);
            }
        }
        *damage = lacking.empty() ? std::string() : "it lacks the range " + lacking + " (min and max)";
    }
    if (!problems.Empty()) {
        Log::Warning("GeneralConfig: values of the wrong type keep their start values: " +
                     problems.Describe());
    }

    // Only ranges that were read are checked: the start ranges (0..0) are what a missing key means.
    if (rowsRead) {
        Limit("Rows", config.Rows, 1, MaxBoardSide);
    }
    if (columnsRead) {
        Limit("Columns", config.Columns, 1, MaxBoardSide);
    }
    if (tilesRead) {
        Limit("UniqueTilesAmount", config.UniqueTilesAmount, 1, MaxTileIds);
    }
    if (movesRead) {
        Limit("Moves", config.Moves, 0, INT32_MAX);
    }
    if (config.MinRandomLevelIndex < 0) {
        Log::Warning(Platform::Format("GeneralConfig: MinRandomLevelIndex {0} is negative; using 0",
                                      config.MinRandomLevelIndex));
        config.MinRandomLevelIndex = 0;
    }
    if (config.TileSize <= 0) {
        Log::Warning(Platform::Format("GeneralConfig: TileSize {0} is not positive; using 0.45",
                                      static_cast<double>(config.TileSize)));
        config.TileSize = 0.45f;
    }
    return config;
}
