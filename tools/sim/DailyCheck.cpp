#include "DailyCheck.h"

#include <memory>

#include "LevelSimulation.h"
#include "Playout.h"
#include "Simulator.h"
#include "logic/core/Settings.h"
#include "logic/levels/DailyLevel.h"
#include "logic/levels/Level.h"
#include "logic/levels/LevelConfigParser.h"
#include "logic/players/ObjectivePlayer.h"
#include "platform/services/Log.h"

namespace Sim {

namespace {

// Drops the log lines of the playouts (a line or two each); the outcome says what went wrong.
class QuietLog : public Platform::LogSink {
public:
    void Write(Platform::LogLevel, std::string_view) override {}
};

}  // namespace

double PassRate(const LinkedLevel& level, int playouts) {
    if (playouts < 1) {
        return 0.0;
    }
    LevelInForce inForce(level);
    const auto played = std::make_shared<Level>(level.Config.Levels.front());
    const std::uint32_t seed = level.Seed.value_or(1);
    int wins = 0;
    for (int index = 0; index < playouts; ++index) {
        // A fresh player each playout: what one playout meets never changes the next.
        ObjectivePlayer player;
        wins += PlayLevel(played, player, PlayoutSeed(seed, played->Id(), index)).Won() ? 1 : 0;
    }
    return static_cast<double>(wins) / playouts;
}

DailyResult MakeDaily(std::string_view date, const DailyBand& band) {
    DailyResult result;
    const GeneralConfig& limits = Settings::GeneralConfig();
    const SelectionType rule = Settings::GameRules().Selection;
    if (!DailyLevel::DateSeed(date, &result.Error)) {
        return result;
    }
    for (int attempt = 0; attempt < band.Attempts; ++attempt) {
        auto at = [&](std::int32_t moves) { return DailyLevel::Make(date, attempt, moves, limits, rule); };
        LevelLink::Decoded most = at(limits.Moves.max);
        if (!most.Level) {
            result.Error = most.Error;
            continue;  // a draw the link checks refuse: the next draw
        }
        const double mostRate = PassRate(*most.Level, band.Playouts);
        if (mostRate < band.Low) {
            continue;  // too hard whatever the moves: the next draw
        }
        // The fewest moves reaching the low end: the rate grows with the moves on the same seeds.
        std::int32_t low = std::max(limits.Moves.min, 1);
        std::int32_t high = limits.Moves.max;
        double highRate = mostRate;
        while (low < high) {
            const std::int32_t middle = low + (high - low) / 2;
            const double rate = PassRate(*at(middle).Level, band.Playouts);
            if (rate >= band.Low) {
                high = middle;
                highRate = rate;
            } else {
                low = middle + 1;
            }
        }
        if (highRate <= band.High) {
            result.Level = std::move(at(high).Level);
            result.PassRate = highRate;
            result.Attempt = attempt;
            return result;
        }
    }
    result.Error = "no draw of the day came within the pass-rate band" +
                   (result.Error.empty() ? std::string() : " (the last one refused: " + result.Error + ")");
    return result;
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
    if (!LevelConfigParser::LevelConfig) {
        LevelConfigParser::LoadShipped();
    }
    const auto previous = Log::SetSink(std::make_shared<QuietLog>());
    const DailyResult daily = MakeDaily(arguments[1]);
    Log::SetSink(previous);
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
