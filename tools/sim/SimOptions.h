#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Sim {

// The command line of tumbletap-sim (Usage() has the text).
struct SimOptions {
    // The levels configuration to play; empty: the shipped one.
    std::string Config;
    // A level link to play instead (its one level, on its own cells); empty: none.
    std::string Link;
    // Level ids to play, in the order given; empty with All: every level row.
    std::vector<int> LevelIds;
    bool All = false;
    // Empty: the rule of the shipped rules asset.
    std::string Rules;
    std::vector<std::string> Players;
    int Playouts = 0;
    std::uint32_t Seed = 1;
    // 0: one per processor.
    int Jobs = 0;
    std::string Out;
    // The designed curve to compare with (tools/sim/DesignedCurve.json); empty: none.
    std::string Curve;
    // Exit with status 1 when a level leaves the curve (needs Curve).
    bool Check = false;
    // A Markdown file whose table between the markers of this rule is rewritten, with the plot
    // beside it (needs All).
    std::string Doc;
    // The progress bar: on a terminal unless turned off.
    bool Progress = true;
    bool Help = false;
};

// Reads the arguments after the program's name. Nothing, with the reason in `error`, for an
// unknown option, a missing or malformed value, or options that do not go together. Player names
// are checked against the players there are; level ids against the configuration later.
std::optional<SimOptions> ParseOptions(const std::vector<std::string>& arguments, std::string* error);

const char* Usage();

// The most playouts of one level and player, and of a whole run: every result is kept until the
// end (for the quartiles), some 60 bytes each.
constexpr int MaxPlayouts = 1'000'000;
constexpr std::size_t MaxRunPlayouts = 5'000'000;

// The playouts of a level are played in chunks of this many, each by a fresh player: a chunk is
// the unit a worker takes, so which worker plays it cannot change what it does.
constexpr int ChunkPlayouts = 25;

}  // namespace Sim
