/*
 * Turns a script's JSON text into ScriptStep values, checking each step as it is read. A script is
 * taken or refused as a whole: the first bad step ends the parse with a message that carries its
 * zero-based index, and the steps read before it are dropped. Each branch tests the key together
 * with its value, so a known key with a bad value ends in the same error as an unknown key.
 */
#include "app/GameScript.h"

#include <cmath>

#include "platform/services/Json.h"

namespace {

using Platform::Json::Value;

// Taps are in reference pixels of a 1080 x 1920 canvas; far beyond it a value would not even fit a float.
constexpr double MaxTapCoordinate = 1.0e6;

// Exactly two numbers pass. The outputs are written before the finite check, so they mean
// something only when this returns true.
bool ReadPair(const Value& value, double& first, double& second) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
        return false;
    }
    first = value[0].get<double>();
    second = value[1].get<double>();
    return std::isfinite(first) && std::isfinite(second);
}

}  // namespace

std::optional<GameScript> GameScript::Parse(std::string_view text, std::string* error) {
    std::string parseError;
    auto root = Platform::Json::Parse(text, &parseError);
    if (!root) {
        *error = "not valid JSON: " + parseError;
        return std::nullopt;
    }
    // A bare list of steps, or an object with a "steps" list.
    const Value* steps = root->is_array() ? &*root : Platform::Json::Find(*root, "steps");
    if (!steps || !steps->is_array()) {
        *error = "a script is a list of steps";
        return std::nullopt;
    }
    GameScript script;
    for (size_t i = 0; i < steps->size(); ++i) {
        const Value& item = (*steps)[i];
        const std::string where = "step " + std::to_string(i) + ": ";
        // Only the first entry is read below, so an object with two keys is refused rather than
        // half obeyed.
        if (!item.is_object() || item.size() != 1) {
            *error = where + "a step is an object with one key";
            return std::nullopt;
        }
        const auto entry = item.begin();
        const std::string& key = entry.key();
        const Value& value = entry.value();
        ScriptStep step;
        double a = 0;
        double b = 0;
        // Both ends of the range pass: 0 and 3600 are valid waits, -1 is not.
        if (key == "wait" && value.is_number() && value.get<double>() >= 0 && value.get<double>() <= 3600) {
            step.Kind = ScriptStep::Kind::Wait;
            step.Seconds = value.get<double>();
        } else if (key == "tapCell" && ReadPair(value, a, b) && std::floor(a) == a && std::floor(b) == b &&
                   std::fabs(a) < 1000 && std::fabs(b) < 1000) {
            // The tests above make the casts exact: [2, 3] becomes row 2, column 3, while [2.5, 3]
            // is refused, and the bound of 1000 keeps both values well inside an int. Negative
            // cells pass here.
            step.Kind = ScriptStep::Kind::TapCell;
            step.Row = static_cast<int>(a);
            step.Column = static_cast<int>(b);
        } else if (key == "tap" && ReadPair(value, a, b) && std::fabs(a) <= MaxTapCoordinate &&
                   std::fabs(b) <= MaxTapCoordinate) {
            step.Kind = ScriptStep::Kind::Tap;
            step.X = static_cast<float>(a);
            step.Y = static_cast<float>(b);
        } else if (key == "key" && value.is_string() && (value == "R" || value == "Escape")) {
            step.Kind = ScriptStep::Kind::Key;
            step.Text = value.get<std::string>();
        } else if (key == "button" && value.is_string() && !value.get<std::string>().empty()) {
            step.Kind = ScriptStep::Kind::Button;
            step.Text = value.get<std::string>();
        } else if ((key == "autoTap" || key == "autoPlay") && value.is_number_integer() &&
                   value.get<long long>() >= 0 && value.get<long long>() <= 10000) {
            step.Kind = ScriptStep::Kind::AutoTap;
            step.Count = static_cast<int>(value.get<long long>());
            // Both keys give the same kind of step: "autoPlay": 5 stores Count 5 with Watch true,
            // "autoTap": 5 the same count with Watch false.
            step.Watch = key == "autoPlay";
        } else if (key == "screenshot" && value.is_string() && !value.get<std::string>().empty()) {
            step.Kind = ScriptStep::Kind::Screenshot;
            step.Text = value.get<std::string>();
        } else if (key == "quit" && value.is_boolean()) {
            step.Kind = ScriptStep::Kind::Quit;
        } else {
            *error = where + "unknown or malformed step \"" + key + "\"";
            return std::nullopt;
        }
        script.Steps.push_back(std::move(step));
    }
    return script;
}
