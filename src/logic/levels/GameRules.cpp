/*
 * Builds the game rules from their JSON asset, keeping what can be read and logging what cannot.
 * The numeric rules go through a record reader that gathers type problems into one warning. The
 * logic states are given by class name, and ReadState turns each into a kind through KindNamed and
 * reports its own problems.
 */
#include "logic/levels/GameRules.h"

#include <string>

#include "logic/util/JsonRecordReader.h"
#include "platform/services/Log.h"

namespace {

// The kind of the logic state class `name`; None for a name of no class.
LogicStateKind KindNamed(std::string_view name) {
    // The match is exact, including case.
    if (name == "PreparingState") {
        return LogicStateKind::PreparingState;
    }
    if (name == "GameState") {
        return LogicStateKind::GameState;
    }
    if (name == "GameStateBlast") {
        return LogicStateKind::GameStateBlast;
    }
    if (name == "AftergameState") {
        return LogicStateKind::AftergameState;
    }
    return LogicStateKind::None;
}

// A missing or non-text value leaves the slot untouched, while an unknown name sets it to None.
// The name need not match the key: the "GameState" slot can just as well hold "GameStateBlast".
void ReadState(JsonRecordReader& reader, std::string_view key, LogicStateKind& slot) {
    const Platform::Json::Value* value = reader.Field(key);
    if (!value) {
        Log::Warning("GameRules: " + std::string(key) + " is not set; the slot stays empty");
        return;
    }
    if (!value->is_string()) {
        Log::Error("GameRules: " + std::string(key) + " does not name a logic state; the slot stays empty");
        return;
    }
    const std::string name = value->get<std::string>();
    slot = KindNamed(name);
    if (slot == LogicStateKind::None) {
        Log::Error("GameRules: unknown logic state \"" + name + "\" for " + std::string(key) +
                   "; the slot stays empty");
    }
}

}  // namespace

GameRules GameRules::FromJson(const Platform::Json::Value& json) {
    GameRules rules;
    if (!json.is_object()) {
        Log::Error("GameRules: the asset is not a JSON object; using the start values");
        return rules;
    }
    JsonReadProblems problems;
    JsonRecordReader reader(json, problems);
    // Read through a plain integer because the asset stores the rule as a number; it begins at the
    // start value.
    std::int32_t selection = static_cast<std::int32_t>(rules.Selection);
    if (reader.Int("Selection", selection)) {
        // Kept as read, also when it names no rule: the board then has no selector.
        rules.Selection = static_cast<SelectionType>(selection);
        // Only warns; the value stored above is not changed back.
        if (rules.Selection != SelectionType::TapOnTiles && rules.Selection != SelectionType::BlastTap) {
            Log::Warning("GameRules: Selection " + std::to_string(selection) + " names no selection rule");
        }
    }
    reader.Int("AutoMatchMinAmount", rules.AutoMatchMinAmount);
    reader.Int("MatchMinAmount", rules.MatchMinAmount);
    if (!problems.Empty()) {
        Log::Warning("GameRules: values of the wrong type keep their start values: " + problems.Describe());
    }
    ReadState(reader, "PreparingState", rules.PreparingState);
    ReadState(reader, "GameState", rules.GameState);
    ReadState(reader, "AftergameState", rules.AftergameState);
    return rules;
}
