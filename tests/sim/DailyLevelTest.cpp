// The daily level: made from the date alone, the same for the same date, and brought into its
// pass-rate band by the simulator's check before it is offered.

#include <gtest/gtest.h>

#include <string>

#include "DailyCheck.h"
#include "logic/core/Settings.h"
#include "logic/levels/DailyLevel.h"
#include "logic/levels/GameRules.h"
#include "logic/levels/LevelConfigCheck.h"
#include "support/LevelTestSupport.h"

namespace {

// Follows a daily level from its date to its link. DateSeed turns a date into a seed or refuses
// it, MakeDaily builds and measures a level from the same kind of text, and LinkOf packs that
// level's row, first target, first distribution, shape and seed into one string that can be
// compared or decoded. The tests that make levels set up an IsolatedGame first; the date test
// needs none.
std::string LinkOf(const LinkedLevel& level) {
    return LevelLink::Encode(level.Row(), level.Config.Targets.front(), level.Config.TileDistribution.front(),
                             level.Shape, level.Seed);
}

TEST(DailyLevelTest, OnlyRealCalendarDaysHaveASeed) {
    struct Case {
        const char* date;
        std::uint32_t seed;  // 0: refused
    };
    // An accepted date's digits are its seed, so 2026-12-26 gives 20261226. The 1900 and 1999 rows
    // are real days and still refused, and "+026-01-01" has the right length but a sign where a
    // digit belongs.
    const Case cases[] = {
        {"2026-12-26", 20261226}, {"2024-02-29", 20240229}, {"2000-02-29", 20000229},
        {"9999-12-31", 99991231}, {"2026-02-29", 0},        {"1900-02-28", 0},
        {"1999-12-31", 0},        {"2026-13-01", 0},        {"2026-04-31", 0},
        {"2026-00-10", 0},        {"2026-1-01", 0},         {"2026/01/01", 0},
        {"2026-01-01x", 0},       {"+026-01-01", 0},        {"", 0},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto seed = DailyLevel::DateSeed(c.date, &error);
        // A refusal is folded into 0, which no accepted date in the table has as its seed.
        EXPECT_EQ(seed.value_or(0), c.seed) << c.date;
        EXPECT_EQ(error.empty(), c.seed != 0) << c.date << ": " << error;
    }
}

TEST(DailyLevelTest, TheSameDateGivesTheSameLevelByteForByte) {
    TestSupport::IsolatedGame game;
    const Sim::DailyResult first = Sim::MakeDaily("2026-12-26");
    const Sim::DailyResult second = Sim::MakeDaily("2026-12-26");
    const Sim::DailyResult other = Sim::MakeDaily("2026-12-27");
    ASSERT_TRUE(first.Level && second.Level && other.Level) << first.Error << other.Error;
    EXPECT_EQ(DailyLevel::ConfigText(*first.Level), DailyLevel::ConfigText(*second.Level));
    // The link also carries the shape and the seed, which are passed to it apart from the
    // configuration.
    EXPECT_EQ(LinkOf(*first.Level), LinkOf(*second.Level));
    EXPECT_NE(LinkOf(*first.Level), LinkOf(*other.Level));
    EXPECT_EQ(first.Level->Row().Lvl, 20261226);
    EXPECT_EQ(first.Level->Seed, 20261226u);
}

TEST(DailyLevelTest, AMonthOfDaysAllPassTheirCheck) {
    TestSupport::IsolatedGame game;
    const Sim::DailyBand band;
    const GeneralConfig& limits = Settings::GeneralConfig();
    const SelectionType rule = Settings::GameRules().Selection;
    for (int day = 1; day <= 31; ++day) {
        // The day is padded to two digits, because a date such as "2027-1-01" with a one-digit
        // part is refused.
        const std::string date = "2027-01-" + std::string(day < 10 ? "0" : "") + std::to_string(day);
        SCOPED_TRACE(date);
        const Sim::DailyResult daily = Sim::MakeDaily(date, band);
        ASSERT_TRUE(daily.Level) << daily.Error;
        EXPECT_GE(daily.PassRate, band.Low);
        EXPECT_LE(daily.PassRate, band.High);
        // The level offered is the one measured, and it passes the checks of a download.
        EXPECT_EQ(Sim::PassRate(*daily.Level, band.Playouts), daily.PassRate);
        EXPECT_TRUE(LevelConfigCheck::Check(daily.Level->Config, limits, rule).Refusals.empty());
        // The link must survive decoding under the same limits and selection rule, and give back
        // the same configuration text.
        const LevelLink::Decoded again = LevelLink::Decode(LinkOf(*daily.Level), limits, rule);
        ASSERT_TRUE(again.Level) << again.Error;
        EXPECT_EQ(DailyLevel::ConfigText(*again.Level), DailyLevel::ConfigText(*daily.Level));
    }
}

}  // namespace
