#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "LevelStats.h"

namespace Sim {

// The difficulty the levels are designed to: a pass rate per level for one player under one rule,
// the band around it that a measured rate may lie in, floors for other players, and the chapters.
// Read from a JSON file (tools/sim/DesignedCurve.json):
//   {"player": "objective", "rules": "blast", "tolerance": 0.06,
//    "floors": [{"player": "search", "rules": "blast", "pass": 0.6}, ...],
//    "chapters": [{"name": "Sweets", "first": 1, "last": 7}, ...],
//    "levels": [{"Lvl": 1, "pass": 0.99, "low": 0.97}, {"Lvl": 2, "pass": 0.99}, ...]}
// A level may set either end of its band itself ("low", "high"); the other is the designed rate
// give or take the tolerance.
struct DesignedCurve {
    struct Floor {
        std::string Player;
        std::string Rules;
        // The least pass rate; 0 asks for at least one win (the level is not impossible).
        double Pass = 0.0;
    };
    struct Chapter {
        std::string Name;
        int First = 0;
        int Last = 0;
    };

    std::string Player = "objective";
    std::string Rules = "blast";
    double Tolerance = 0.06;
    std::vector<Floor> Floors;
    std::vector<Chapter> Chapters;
    // Designed pass rate by level id, and the bands of levels that set their own ("low", "high").
    std::map<int, double> Pass;
    std::map<int, Interval> Bands;

    std::optional<double> DesignedFor(int levelId) const;
    // The band of a level: its own, else the designed rate give or take the tolerance, within 0 and 1.
    std::optional<Interval> BandFor(int levelId) const;

    // Nothing, with the reason in `error`, for a file that cannot be read or is not such a curve.
    static std::optional<DesignedCurve> Parse(const std::string& text, std::string* error);
    static std::optional<DesignedCurve> Read(const std::filesystem::path& file, std::string* error);
};

// The levels that leave the curve by more than chance: a measured interval wholly outside the band
// of the designed player, or wholly below a floor of another (no win at all for a floor of 0). One
// line per finding; empty when the run keeps to the curve.
std::vector<std::string> CheckCurve(const DesignedCurve& curve, const std::vector<LevelStats>& rows);

}  // namespace Sim
