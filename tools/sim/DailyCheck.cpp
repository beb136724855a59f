#include "DailyCheck.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "LevelSimulation.h"
#include "Playout.h"
#include "Simulator.h"
#include "logic/core/Settings.h"
#include "logic/levels/DailyLevel.h"
#include "logic/levels/Level.h"
#include "logic/players/ObjectivePlayer.h"
#include "platform/services/Log.h"

namespace Sim {

// The objective player's playouts of a level, one at a time, on a level made from the level's own
// configuration and shapes.
class PassRateRun {
public:
    PassRateRun(const LinkedLevel& level, int playouts)
        : played(std::make_shared<Level>(level.Config.Levels.front(), &level.Config, level.Shapes())),
          seed(level.Seed.value_or(1)),
          playouts(playouts) {}

    // Plays the next playout; true once all are played.
    bool PlayOne() {
        // A fresh player each playout: what one playout meets never changes the next.
        ObjectivePlayer player;
        wins += PlayLevel(played, player, PlayoutSeed(seed, played->Id(), index)).Won() ? 1 : 0;
        return ++index >= playouts;
    }
    double Rate() const { return static_cast<double>(wins) / playouts; }

private:
    std::shared_ptr<Level> played;
    std::uint32_t seed;
    int playouts;
    int index = 0;
    int wins = 0;
};

double PassRate(const LinkedLevel& level, int playouts) {
    if (playouts < 1) {
        return 0.0;
    }
    PassRateRun run(level, playouts);
    while (!run.PlayOne()) {
    }
    return run.Rate();
}

DailyResult MakeDaily(std::string_view date, const DailyBand& band) {
    DailyMaker maker{std::string(date), band};
    while (!maker.Step(band.Playouts)) {
    }
    return maker.Take();
}

DailyMaker::DailyMaker(std::string date, DailyBand band) : date(std::move(date)), band(band) {}

DailyMaker::~DailyMaker() = default;

bool DailyMaker::Step(int playouts) {
    if (done) {
        return true;
    }
    // The playouts leave the log of a game running on this thread (the menu's) as it was.
    std::vector<Platform::CapturingLogSink::Line> dropped;
    const ScopedLogHold quiet(dropped);
    if (!started) {
        started = true;
        if (!DailyLevel::DateSeed(date, &result.Error)) {
            done = true;
            return true;
        }
        NextDraw();
    }
    for (int count = 0; count < std::max(playouts, 1) && !done; ++count) {
        ++played;
        if (measuring->PlayOne()) {
            const double rate = measuring->Rate();
            measuring.reset();
            Measured(rate);
        }
    }
    return done;
}

LevelLink::Decoded DailyMaker::Draw(std::int32_t moves) const {
    return DailyLevel::Make(date, attempt, moves, Settings::GeneralConfig(), Settings::GameRules().Selection);
}

// Starts on the draw `attempt` with the most moves the limits allow, or ends when no draw is left.
void DailyMaker::NextDraw() {
    for (; attempt < band.Attempts; ++attempt) {
        LevelLink::Decoded most = Draw(Settings::GeneralConfig().Moves.max);
        if (!most.Level) {
            result.Error = most.Error;
            continue;  // a draw the link checks refuse: the next draw
        }
        phase = Phase::Most;
        Measure(*most.Level);
        return;
    }
    result.Error = "no draw of the day came within the pass-rate band" +
                   (result.Error.empty() ? std::string() : " (the last one refused: " + result.Error + ")");
    done = true;
}

void DailyMaker::Measure(const LinkedLevel& level) {
    if (band.Playouts < 1) {
        Measured(0.0);
        return;
    }
    measuring = std::make_unique<PassRateRun>(level, band.Playouts);
}

void DailyMaker::Measured(double rate) {
    if (phase == Phase::Most) {
        if (rate < band.Low) {
            ++attempt;  // too hard whatever the moves: the next draw
            NextDraw();
            return;
        }
        const GeneralConfig& limits = Settings::GeneralConfig();
        low = std::max(limits.Moves.min, 1);
        high = limits.Moves.max;
        highRate = rate;
    } else if (rate >= band.Low) {
        high = middle;
        highRate = rate;
    } else {
        low = middle + 1;
    }
    Search();
}

// The fewest moves reaching the low end, by halves: the rate grows with the moves on the same seeds.
// The draw is taken when that rate is also within the high end, else the next draw is tried.
void DailyMaker::Search() {
    if (low < high) {
        middle = low + (high - low) / 2;
        phase = Phase::Search;
        LevelLink::Decoded at = Draw(middle);
        if (!at.Level) {
            Measured(0.0);  // fewer moves than a draw the checks take: not within reach
            return;
        }
        Measure(*at.Level);
        return;
    }
    if (highRate <= band.High) {
        result.Level = std::move(Draw(high).Level);
        result.PassRate = highRate;
        result.Attempt = attempt;
        done = true;
        return;
    }
    ++attempt;
    NextDraw();
}

int RunDaily(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    if (arguments.size() != 2) {
        err << "tumbletap-sim: --daily needs one date, YYYY-MM-DD, and nothing else\n";
        return ExitBadInput;
    }
    std::string error;
    if (!DailyLevel::DateSeed(arguments[1], &error)) {
        err << "tumbletap-sim: " << error << "\n";
        return ExitBadInput;
    }
    const DailyResult daily = MakeDaily(arguments[1]);
    if (!daily.Level) {
        err << "tumbletap-sim: the level of " << arguments[1] << ": " << daily.Error << "\n";
        return ExitFailed;
    }
    const LevelConfigEntity& row = daily.Level->Row();
    out << DailyLevel::ConfigText(*daily.Level) << "\n";
    out << "link "
        << LevelLink::Encode(row, daily.Level->Config.Targets.front(),
                             daily.Level->Config.TileDistribution.front(), daily.Level->Shape,
                             daily.Level->Seed)
        << "\n";
    out << "pass rate " << static_cast<int>(daily.PassRate * 100.0 + 0.5) << " % (objective player, "
        << DailyBand{}.Playouts << " playouts), moves " << row.Moves << ", draw " << daily.Attempt << "\n";
    return ExitDone;
}

}  // namespace Sim
