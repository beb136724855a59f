#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Steps that drive the game as a player would, for tests and demos (--script FILE).
struct ScriptStep {
    enum class Kind { Wait, TapCell, Tap, Key, Button, AutoTap, Screenshot, Quit };
    Kind Kind = Kind::Wait;
    double Seconds = 0;  // Wait
    int Row = 0;         // TapCell
    int Column = 0;      // TapCell
    float X = 0;         // Tap, in reference pixels (1080 x 1920)
    float Y = 0;         // Tap
    std::string Text;    // Key name, button name or screenshot path
    int Count = 0;       // AutoTap
    bool Watch = false;  // AutoTap: a won level's finale plays on (autoPlay) instead of being skipped
};

struct GameScript {
    std::vector<ScriptStep> Steps;

    // Reads a script: a JSON list of one-key objects. Nothing, with a line in `error`, otherwise.
    static std::optional<GameScript> Parse(std::string_view text, std::string* error);
};
