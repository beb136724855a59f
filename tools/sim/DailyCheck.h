#pragma once

#include <cstdint>
#include <memory>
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
// under the selection rule of Settings::GameRules. The level is made from its own configuration and
// shapes: nothing of the process is changed, so it may be measured off the game's thread.
double PassRate(const LinkedLevel& level, int playouts);

// The day's level (DailyLevel::Make) with its moves found by a search: the fewest moves, among the
// limits', whose pass rate reaches the band's low end; the draw is taken when that rate is also
// within the high end, else the next draw of the day is tried. Same date, same level. Its playouts
// play runs of their own, beside whatever game runs on the thread.
DailyResult MakeDaily(std::string_view date, const DailyBand& band = {});

// One pass-rate measurement under way, a playout at a time (DailyCheck.cpp).
class PassRateRun;

// MakeDaily a playout at a time, so the making can be spread over frames, run on another thread or
// stopped between steps; the same steps to the end give MakeDaily's result. Each step drops the log
// lines of its playouts.
class DailyMaker {
public:
    explicit DailyMaker(std::string date, DailyBand band = {});
    ~DailyMaker();
    DailyMaker(const DailyMaker&) = delete;
    DailyMaker& operator=(const DailyMaker&) = delete;

    // Plays up to `playouts` more playouts (at least one); true once the result is ready.
    bool Step(int playouts = 1);
    bool Done() const { return done; }
    // Playouts played so far.
    int Played() const { return played; }
    // The result, once Done.
    DailyResult Take() { return std::move(result); }

private:
    void NextDraw();
    void Measured(double rate);
    void Search();
    void Measure(const LinkedLevel& level);
    LevelLink::Decoded Draw(std::int32_t moves) const;

    enum class Phase { Most, Search };

    std::string date;
    DailyBand band;
    bool started = false;
    bool done = false;
    int played = 0;
    int attempt = 0;
    Phase phase = Phase::Most;
    std::int32_t low = 0;
    std::int32_t high = 0;
    std::int32_t middle = 0;
    double highRate = 0.0;
    std::unique_ptr<PassRateRun> measuring;
    DailyResult result;
};

// tumbletap-sim --daily YYYY-MM-DD: prints the day's level as a levels configuration of one row,
// then its link. Returns the exit status.
int RunDaily(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace Sim
