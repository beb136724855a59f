#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "LevelStats.h"
#include "logic/levels/BoardShapes.h"
#include "logic/levels/LevelLink.h"

struct GeneralConfig;

namespace Sim {

struct DesignedCurve;

// The level studio's side in C++: a level in the making travels as the text of a levels
// configuration of one level (what the studio exports, what a designer pastes into
// LevelsConfig.json), is checked as a downloaded level is, and is measured by the simulator in
// chunks, so a page can show progress between them.
namespace Studio {

// The longest text taken: a one-level configuration of the largest board needs about 2 KB.
constexpr std::size_t MaxTextBytes = 64 * 1024;

// One thing wrong with a level, by the field it concerns: "Lvl", "Pack", "Rows", "Columns",
// "TilesAmount", "Moves", "Targets", "Spawn", "StarScores", "Shape", or "" for the text as a whole.
// A refused level cannot be played; one only warned of plays, but not as written.
struct Problem {
    std::string Field;
    std::string Message;
    bool Refused = true;
};

struct Checked {
    // The level as a link decodes it, when nothing refused it.
    std::optional<LinkedLevel> Level;
    std::vector<Problem> Problems;
    // With a level: its link text (carrying the seed asked for) and its export text.
    std::string Link;
    std::string Export;
};

// Reads `text` as the studio's export, a levels configuration of exactly one level with its
// Targets and TileDistribution rows, and its cells under "Shapes" (shapes to append to the board
// shape database, as the export writes them) or "Shape" (the grid alone); without either, its
// GridShape is looked up in `shipped`, as the game would. The text is outside data: the level goes
// through the configuration reader and checks of a download, the limits, and the link's checks.
Checked Check(std::string_view text, const GeneralConfig& limits, SelectionType rule,
              const BoardShapes& shipped, std::optional<std::uint32_t> seed = std::nullopt);

// The level as a levels configuration of one level, its rows named "Level <Lvl>". Its GridShape is
// the index its cells take among the shapes of `shipped` of its size, and "Shapes" lists what to
// append to the database's "shapes" for that: nothing for a full board or a shape already there, a
// full board first when the database has no shape of that size (the first of a size is never used).
std::string Export(const LinkedLevel& level, const BoardShapes& shipped);

// The outcome as the page reads it: {"ok", "link", "export", "draft" (the export as JSON),
// "cells" (the board's grid), "problems": [{"field", "message", "refused"}]}.
std::string CheckJson(const Checked& checked);

// Where a pass rate of the curve's own player and rule lands on the designed curve: the levels
// whose band holds it, and the level designed for the nearest rate.
struct CurvePlace {
    bool Applies = false;
    std::vector<int> Levels;
    int Nearest = 0;
    double NearestPass = 0.0;
    std::string Chapter;
};
CurvePlace PlaceOnCurve(const DesignedCurve& curve, const std::string& player, const std::string& rules,
                        double passRate);
// "3-5, 9": ascending ids with runs joined.
std::string IdRanges(const std::vector<int>& ids);

// A level measured by one player, a chunk of playouts at a time. The playouts are those
// tumbletap-sim plays for the same level, player, rules and seed, so the summary is its summary.
// The level's configuration and shapes are in force only during each call.
class Measurement {
public:
    // Nothing, with the reason in `error`, for an unknown player or playouts outside
    // 1..MaxRequestPlayouts.
    static std::unique_ptr<Measurement> Start(const LinkedLevel& level, const std::string& player,
                                              std::uint32_t seed, int playouts, std::string* error);

    // Plays up to `count` more playouts; the number played so far.
    int Step(int count);
    int Played() const { return static_cast<int>(results.size()); }
    int Playouts() const { return playouts; }
    bool Done() const { return Played() >= playouts; }

    // Once done: the summary (as levels.csv says it) and the page's JSON of it, with the place on
    // `curve` when there is one.
    LevelStats Summary() const;
    std::string SummaryJson(const DesignedCurve* curve) const;

private:
    Measurement(LinkedLevel level, std::string player, std::uint32_t seed, int playouts);

    LinkedLevel level;
    std::shared_ptr<LevelInfo> info;
    std::string player;
    std::string rules;
    std::uint32_t seed;
    int playouts;
    std::vector<PlayoutResult> results;
};

}  // namespace Studio

}  // namespace Sim
