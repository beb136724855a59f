/*
 * Reads a scenario from JSON text and checks it before anything is played. Parse rejects unknown
 * top-level keys, then reads the known ones in a fixed order, passing levels and steps to helpers
 * and board rows to ParseBoard. The first problem ends the reading: one message goes into `error`
 * and no scenario is returned. Absent keys are not errors; they leave the defaults of ScenarioFile
 * in place.
 */
#include "ScenarioFile.h"

#include <cmath>

#include "BoardTokens.h"
#include "platform/services/Json.h"

namespace Scenario {

namespace {

using Platform::Json::Value;

// Returns false so that a reader can store its message and give up in one return statement.
bool Fail(std::string* error, std::string message) {
    *error = std::move(message);
    return false;
}

// A missing key counts as success and leaves `out` untouched, so the caller's starting value acts
// as the default. `out` is also unchanged when the value is not a whole number.
bool ReadIntField(const Value& object, const char* key, const std::string& where, int& out,
                  std::string* error) {
    const Value* value = Platform::Json::Find(object, key);
    if (!value) {
        return true;
    }
    std::int32_t number = 0;
    if (!Platform::Json::AsInt(*value, number)) {
        return Fail(error, where + "\"" + key + "\" must be a whole number");
    }
    out = number;
    return true;
}

// Same contract as ReadIntField: absent means success with `out` unchanged.
bool ReadStringField(const Value& object, const char* key, const std::string& where, std::string& out,
                     std::string* error) {
    const Value* value = Platform::Json::Find(object, key);
    if (!value) {
        return true;
    }
    if (!value->is_string()) {
        return Fail(error, where + "\"" + key + "\" must be a text");
    }
    out = value->get<std::string>();
    return true;
}

// Only the shape is checked here. Whether the cell lies on the board is not known yet, as a step
// is read without reference to the board.
bool ReadCell(const Value& pair, const std::string& where, Step& step, std::string* error) {
    std::int32_t row = 0;
    std::int32_t column = 0;
    // The array and size tests must come before the indexing, and the short circuit guarantees
    // that order.
    if (!pair.is_array() || pair.size() != 2 || !Platform::Json::AsInt(pair[0], row) ||
        !Platform::Json::AsInt(pair[1], column)) {
        return Fail(error, where + "\"tap\" must be [ROW, COLUMN]");
    }
    step.Row = row;
    step.Column = column;
    return true;
}

// The single key names the kind of step and its value holds the argument, as in {"tap": [2, 3]} or
// {"wait": 1.5}. Messages start with the step's index, for example "steps[4]: ".
bool ReadStep(const Value& item, size_t index, Step& step, std::string* error) {
    const std::string where = "steps[" + std::to_string(index) + "]: ";
    // Exactly one key is required, which also makes the begin() below valid.
    if (!item.is_object() || item.size() != 1) {
        return Fail(error, where + "a step is an object with one key");
    }
    const auto entry = item.begin();
    const std::string& key = entry.key();
    const Value& value = entry.value();
    if (key == "tap") {
        step.Kind = Step::Kind::Tap;
        return ReadCell(value, where, step, error);
    }
    if (key == "wait") {
        // The type test comes first because get<double>() throws on a value that is not a number.
        if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() < 0 ||
            value.get<double>() > 3600) {
            return Fail(error, where + "\"wait\" must be a number of seconds from 0 to 3600");
        }
        step.Kind = Step::Kind::Wait;
        step.Seconds = value.get<double>();
        return true;
    }
    if (key == "print") {
        if (!value.is_string() || value.get<std::string>() != "board") {
            return Fail(error, where + "\"print\" knows only \"board\"");
        }
        step.Kind = Step::Kind::PrintBoard;
        return true;
    }
    return Fail(error, where + "unknown step \"" + key + "\"");
}

// The chain stops at the first field that fails, so `error` keeps that field's message. Fields
// left out keep the defaults of LevelConfigEntity.
bool ReadLevel(const Value& object, LevelConfigEntity& level, std::string* error) {
    if (!object.is_object()) {
        return Fail(error, "\"level\" must be an object");
    }
    const std::string where = "level: ";
    return ReadIntField(object, "Lvl", where, level.Lvl, error) &&
           ReadIntField(object, "Rows", where, level.Rows, error) &&
           ReadIntField(object, "Columns", where, level.Columns, error) &&
           ReadIntField(object, "GridShape", where, level.GridShape, error) &&
           ReadIntField(object, "TilesAmount", where, level.TilesAmount, error) &&
           ReadIntField(object, "Moves", where, level.Moves, error) &&
           ReadStringField(object, "Pack", where, level.Pack, error) &&
           ReadStringField(object, "TargetType", where, level.TargetType, error) &&
           ReadStringField(object, "SpawnDistribution", where, level.SpawnDistribution, error);
}

}  // namespace

std::optional<ScenarioFile> ScenarioFile::Parse(std::string_view text, std::string* error) {
    std::string parseError;
    auto root = Platform::Json::Parse(text, &parseError);
    if (!root) {
        *error = "not valid JSON: " + parseError;
        return std::nullopt;
    }
    if (!root->is_object()) {
        *error = "a scenario is a JSON object";
        return std::nullopt;
    }
    // A new top-level key must be added here as well as read below, or scenarios using it are
    // refused.
    static const char* const knownKeys[] = {"rules", "seed",  "tilesAmount", "spawn",
                                            "moves", "board", "level",       "steps"};
    // Checking the names up front turns a misspelt key such as "step" into an error instead of a
    // scenario that silently does nothing.
    for (const auto& [key, value] : root->items()) {
        bool known = false;
        for (const char* name : knownKeys) {
            known = known || key == name;
        }
        if (!known) {
            *error = "unknown key \"" + key + "\"";
            return std::nullopt;
        }
    }

    ScenarioFile scenario;
    std::string rules = "blast";
    if (!ReadStringField(*root, "rules", "", rules, error)) {
        return std::nullopt;
    }
    if (rules != "blast" && rules != "tap") {
        *error = "unknown rule \"" + rules + "\" (blast or tap)";
        return std::nullopt;
    }
    scenario.BlastRule = rules == "blast";

    // Negative numbers and fractions are not unsigned in the JSON library, so they fail the first
    // test. The upper limit keeps the cast to `unsigned` from dropping bits.
    if (const Value* seed = Platform::Json::Find(*root, "seed")) {
        if (!seed->is_number_unsigned() || seed->get<std::uint64_t>() > 0xFFFFFFFFu) {
            *error = "\"seed\" must be a whole number from 0 to 4294967295";
            return std::nullopt;
        }
        scenario.Seed = static_cast<unsigned>(seed->get<std::uint64_t>());
    }
    if (!ReadIntField(*root, "tilesAmount", "", scenario.TilesAmount, error)) {
        return std::nullopt;
    }
    // Runs for the default too, which is 6 and passes.
    if (scenario.TilesAmount < 1 || scenario.TilesAmount > 6) {
        *error = "\"tilesAmount\" must be from 1 to 6";
        return std::nullopt;
    }
    // Ids are kept in file order, since they later become the session's spawn queue.
    if (const Value* spawn = Platform::Json::Find(*root, "spawn")) {
        if (!spawn->is_array()) {
            *error = "\"spawn\" must be a list of tile ids";
            return std::nullopt;
        }
        for (size_t i = 0; i < spawn->size(); ++i) {
            std::int32_t id = 0;
            if (!Platform::Json::AsInt((*spawn)[i], id) || id < 0 || id > 5) {
                *error = "spawn[" + std::to_string(i) + "]: a tile id is 0 to 5";
                return std::nullopt;
            }
            scenario.Spawn.push_back(id);
        }
    }
    // The key is looked up first because ReadIntField cannot tell "absent" from "read". An
    // explicit 0 is thus stored as 0, while a missing key leaves Moves empty and lets the runner
    // choose.
    if (Platform::Json::Find(*root, "moves")) {
        int moves = 0;
        if (!ReadIntField(*root, "moves", "", moves, error)) {
            return std::nullopt;
        }
        scenario.Moves = moves;
    }
    if (const Value* board = Platform::Json::Find(*root, "board")) {
        if (!board->is_array()) {
            *error = "\"board\" must be a list of rows";
            return std::nullopt;
        }
        // The strings are copied into a vector that outlives the ParseBoard call, which works on
        // views into them.
        std::vector<std::string> rows;
        for (size_t i = 0; i < board->size(); ++i) {
            if (!(*board)[i].is_string()) {
                *error = "board row " + std::to_string(i) + " must be a text";
                return std::nullopt;
            }
            rows.push_back((*board)[i].get<std::string>());
        }
        std::string boardError;
        scenario.Board = ParseBoard(rows, &boardError);
        if (!scenario.Board) {
            *error = boardError;
            return std::nullopt;
        }
        // ParseBoard has already made sure that the rows are equally long, so one column count
        // covers the whole board.
        if (scenario.Board->Rows() > 64 || scenario.Board->Columns() > 64) {
            *error = "a board has at most 64 rows and 64 columns";
            return std::nullopt;
        }
    }
    // A level may stand next to a board; both are stored, and the runner then takes the board.
    if (const Value* level = Platform::Json::Find(*root, "level")) {
        LevelConfigEntity entity;
        if (!ReadLevel(*level, entity, error)) {
            return std::nullopt;
        }
        scenario.Level = entity;
    }
    if (const Value* steps = Platform::Json::Find(*root, "steps")) {
        if (!steps->is_array()) {
            *error = "\"steps\" must be a list";
            return std::nullopt;
        }
        for (size_t i = 0; i < steps->size(); ++i) {
            // A fresh Step each time keeps the row, column or seconds of one step out of the next.
            Step step;
            if (!ReadStep((*steps)[i], i, step, error)) {
                return std::nullopt;
            }
            scenario.Steps.push_back(step);
        }
    }
    return scenario;
}

}  // namespace Scenario
