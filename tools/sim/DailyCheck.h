#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "logic/levels/LevelLink.h"

namespace Sim {

// What the day's level must come to before it is offered: the objective player's pass rate over a
// fixed set of seeded playouts inside [Low, High].
struct DailyBand {
    double Low = 0.40;
    double High = 0.75;
    int Playouts = 24;
    // Draws of the day tried before the check gives up.
    int Attempts = 6;
};

struct DailyResult {
    std::optional<LinkedLevel> Level;
    // The pass rate the level was measured at, and which draw of the day it is.
    double PassRate = 0.0;
    int Attempt = 0;
    // Why there is no level.
    std::string Error;
};

// The objective player's wins over `playouts` playouts of `level`, seeded by its own seed (or 1),
// under the selection rule of Settings::GameRules; its configuration and shapes are in force only
// during the playouts.
double PassRate(const LinkedLevel& level, int playouts);

// The day's level (DailyLevel::Make) with its moves found by a search: the fewest moves, among the
// limits', whose pass rate reaches the band's low end; the draw is taken when that rate is also
// within the high end, else the next draw of the day is tried. Same date, same level. The thread's
// run, clock and game random source are set aside while it plays.
DailyResult MakeDaily(std::string_view date, const DailyBand& band = {});

// tumbletap-sim --daily YYYY-MM-DD: prints the day's level as a levels configuration of one row,
// then its link. Returns the exit status.
int RunDaily(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace Sim
