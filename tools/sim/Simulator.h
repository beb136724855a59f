#pragma once

#include <ostream>

#include "SimOptions.h"

namespace Sim {

// Exit statuses of tumbletap-sim.
constexpr int ExitDone = 0;
constexpr int ExitOffCurve = 1;
constexpr int ExitBadInput = 2;
constexpr int ExitFailed = 3;

// Runs the simulator as its command line asks: reads the levels, plays them, writes the reports,
// compares with the curve. Results go to `out` (a line per level and player), problems to `err`
// ("tumbletap-sim: ..."). Returns the exit status.
int RunSimulator(const SimOptions& options, std::ostream& out, std::ostream& err);

}  // namespace Sim
