/*
 * Builds a playable level from a date and writes a level out as configuration text. Make turns the
 * date into a seed with DateSeed, then draws pack, sizes, shape, spawn weights and objectives from
 * one random source. The result goes through LevelLink's encoding and decoding, so it meets the
 * same checks as a linked level. The order of the draws is part of the outcome: adding, removing
 * or moving one changes the values drawn after it, and with them the level of a given date.
 */
#include "logic/levels/DailyLevel.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <vector>

#include "logic/levels/GeneralConfig.h"
#include "platform/services/Json.h"
#include "platform/services/Random.h"

namespace {

constexpr int FirstYear = 2000;
constexpr int LastYear = 9999;
constexpr std::int32_t BlockCode = 1;
constexpr std::int32_t GlassCode = 2;
constexpr const char* Packs[] = {"Sweets", "Vegetables", "Travel", "Food", "Festival", "Colors"};

bool LeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysIn(int year, int month) {
    static constexpr std::array<int, 12> days = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && LeapYear(year) ? 29 : days[static_cast<size_t>(month - 1)];
}

// The digits of `text` as a number, or -1 when one is not a digit.
int Digits(std::string_view text) {
    // Empty text gives 0. There is no overflow check, which is fine for the two to four characters
    // DateSeed passes.
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return -1;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

// A value in [low, high] pulled into `range`.
std::int32_t Pick(RandomSource& random, const ClampedInt& range, std::int32_t low, std::int32_t high) {
    // Both ends are clamped, so a range outside the wish still gives a value: wishing 7 to 9 with
    // limits 3 to 6 gives 6. The max keeps the interval from turning inside out, and the + 1 is
    // there because Range leaves out its upper end.
    const std::int32_t from = range.GetClamped(low);
    const std::int32_t to = std::max(from, range.GetClamped(high));
    return random.Range(from, to + 1);
}

Platform::Json::Value TileRowJson(const AllTilesData& row) {
    return Platform::Json::Value{{"Name", row.Name},     {"Tile01", row.Tile01}, {"Tile02", row.Tile02},
                                 {"Tile03", row.Tile03}, {"Tile04", row.Tile04}, {"Tile05", row.Tile05},
                                 {"Tile06", row.Tile06}};
}

std::int32_t* Slot(AllTilesData& row, int id) {
    // `id` must be 0 to 5; it is not checked here.
    std::int32_t* slots[] = {&row.Tile01, &row.Tile02, &row.Tile03, &row.Tile04, &row.Tile05, &row.Tile06};
    return slots[id];
}

}  // namespace

namespace DailyLevel {

std::optional<std::uint32_t> DateSeed(std::string_view date, std::string* error) {
    auto fail = [&](const char* why) -> std::optional<std::uint32_t> {
        // The quoted date is cut to 32 characters, so overlong input cannot swell the message.
        if (error) {
            *error = std::string("the date \"") + std::string(date.substr(0, 32)) + "\" " + why;
        }
        return std::nullopt;
    };
    // The length test comes first, as it makes the fixed positions read below valid.
    if (date.size() != 10 || date[4] != '-' || date[7] != '-') {
        return fail("is not of the form YYYY-MM-DD");
    }
    const int year = Digits(date.substr(0, 4));
    const int month = Digits(date.substr(5, 2));
    const int day = Digits(date.substr(8, 2));
    if (year < 0 || month < 0 || day < 0) {
        return fail("is not of the form YYYY-MM-DD");
    }
    // The month is tested before DaysIn uses it as an array index.
    if (year < FirstYear || year > LastYear || month < 1 || month > 12 || day < 1 ||
        day > DaysIn(year, month)) {
        return fail("is not a calendar day of the years 2000 to 9999");
    }
    // 2024-02-29 becomes 20240229; even the last day of 9999 fits an int, and different dates
    // never share a seed.
    return static_cast<std::uint32_t>(year * 10000 + month * 100 + day);
}

LevelLink::Decoded Make(std::string_view date, int attempt, std::int32_t moves, const GeneralConfig& limits,
                        SelectionType rule) {
    LevelLink::Decoded out;
    const std::optional<std::uint32_t> seed = DateSeed(date, &out.Error);
    if (!seed) {
        return out;
    }
    // Draws of the date's own source, so the board, its seed and its mix are the day's alone.
    RandomSource random(*seed + static_cast<std::uint32_t>(attempt) * 0x9E3779B9u);

    LevelConfigEntity row;
    // The id is the bare date seed, so another attempt at the same date changes the board but not
    // the id.
    row.Lvl = static_cast<std::int32_t>(*seed);
    row.Pack = Packs[random.Range(0, static_cast<int>(std::size(Packs)))];
    row.Rows = Pick(random, limits.Rows, 7, 9);
    row.Columns = Pick(random, limits.Columns, 7, 9);
    row.TilesAmount = Pick(random, limits.UniqueTilesAmount, 4, 5);
    row.Moves = moves;

    // Mirrored left to right, as the shipped shapes are: a few blocks and some glass.
    BoardShape shape;
    shape.rows = row.Rows;
    shape.columns = row.Columns;
    shape.LevelGenerationShape.assign(static_cast<size_t>(row.Rows),
                                      std::vector<std::int32_t>(static_cast<size_t>(row.Columns), 0));
    for (auto& cells : shape.LevelGenerationShape) {
        // Draws only the left half and copies it across. With 7 columns c runs from 0 to 3, and
        // the middle cell is its own mirror.
        for (size_t c = 0; c < (cells.size() + 1) / 2; ++c) {
            const int draw = random.Range(0, 100);
            // Of the 100 equally likely draws, 6 give a block, 12 glass and 82 an ordinary cell.
            const std::int32_t code = draw < 6 ? BlockCode : (draw < 18 ? GlassCode : 0);
            cells[c] = code;
            cells[cells.size() - 1 - c] = code;
        }
    }

    // Slot has six entries, so the id count is held to 1 to 6 whatever the limits allow.
    const int ids = std::clamp(row.TilesAmount, 1, 6);
    AllTilesData spawn(0);
    for (int id = 0; id < ids; ++id) {
        *Slot(spawn, id) = random.Range(8, 15);
    }
    // Two or three of the ids in play, each asked for in an amount of its own.
    std::array<int, 6> order = {0, 1, 2, 3, 4, 5};
    // Range gives 2 or 3; with a single id in play, only that one is asked for.
    const int asked = std::min(ids, random.Range(2, 4));
    AllTilesData targets(0);
    for (int i = 0; i < asked; ++i) {
        // A partial shuffle: position i swaps with one from i to ids - 1, so no id is asked for
        // twice and none outside play is chosen.
        std::swap(order[static_cast<size_t>(i)], order[static_cast<size_t>(random.Range(i, ids))]);
        *Slot(targets, order[static_cast<size_t>(i)]) = random.Range(12, 31);
    }
    return LevelLink::Decode(LevelLink::Encode(row, targets, spawn, shape, *seed), limits, rule);
}

std::string ConfigText(const LinkedLevel& level) {
    const LevelConfigEntity& row = level.Row();
    Platform::Json::Value json{{"Lvl", row.Lvl},
                               {"Pack", row.Pack},
                               {"Rows", row.Rows},
                               {"Columns", row.Columns},
                               {"GridShape", row.GridShape},
                               {"TilesAmount", row.TilesAmount},
                               {"Moves", row.Moves},
                               {"TargetType", row.TargetType},
                               {"SpawnDistribution", row.SpawnDistribution}};
    // The key is written only when the level has star scores, so a level without them carries no
    // empty entry.
    if (!row.StarScores.empty()) {
        json["StarScores"] = row.StarScores;
    }
    // Takes the first row of each table, so both lists must hold at least one row.
    const Platform::Json::Value config{
        {"Levels", Platform::Json::Value::array({json})},
        {"Targets", Platform::Json::Value::array({TileRowJson(level.Config.Targets.front())})},
        {"TileDistribution",
         Platform::Json::Value::array({TileRowJson(level.Config.TileDistribution.front())})},
        {"Shape", level.Shape.LevelGenerationShape}};
    return Platform::Json::Write(config);
}

}  // namespace DailyLevel
