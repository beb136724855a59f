// The designed curve file: what it accepts, the band of a level, and the reasons it refuses.
#include <gtest/gtest.h>

#include <string>

#include "DesignedCurve.h"

namespace {

TEST(DesignedCurve, ReadsRatesBandsFloorsAndChapters) {
    std::string error;
    const auto curve = Sim::DesignedCurve::Parse(R"({
        "player": "objective", "rules": "blast", "tolerance": 0.05,
        "floors": [{"player": "search", "rules": "blast", "pass": 0.6}],
        "chapters": [{"name": "First", "first": 1, "last": 2}],
        "levels": [{"Lvl": 1, "pass": 0.99, "low": 0.97}, {"Lvl": 2, "pass": 0.5}, {"Lvl": 3, "pass": 0.02}]
    })",
                                                 &error);
    ASSERT_TRUE(curve) << error;
    ASSERT_EQ(curve->Floors.size(), 1u);
    EXPECT_EQ(curve->Floors[0].Player, "search");
    ASSERT_EQ(curve->Chapters.size(), 1u);
    EXPECT_EQ(curve->Chapters[0].Last, 2);
    struct Band {
        int Id;
        double Low;
        double High;
    };
    // A level's own low end with the high end from the tolerance, the tolerance on both sides, and
    // a band kept within 0 and 1.
    for (const Band& expected : {Band{1, 0.97, 1.0}, Band{2, 0.45, 0.55}, Band{3, 0.0, 0.07}}) {
        const auto band = curve->BandFor(expected.Id);
        ASSERT_TRUE(band) << expected.Id;
        EXPECT_NEAR(band->Low, expected.Low, 1e-9) << expected.Id;
        EXPECT_NEAR(band->High, expected.High, 1e-9) << expected.Id;
    }
    EXPECT_FALSE(curve->BandFor(4));
}

TEST(DesignedCurve, RefusesWhatIsNotACurve) {
    struct Case {
        const char* Text;
        const char* Reason;
    };
    const Case cases[] = {
        {"[1, 2", "not JSON"},
        {"[]", "not a JSON object"},
        {R"({"player": "objective"})", "no \"levels\" list"},
        {R"({"levels": [{"pass": 0.5}]})", "a level entry needs \"Lvl\""},
        {R"({"levels": [{"Lvl": 4, "pass": 1.5}]})", "level 4: \"pass\" must be a number from 0 to 1"},
        {R"({"levels": [{"Lvl": 4, "pass": 0.5, "low": 0.6}]})",
         "level 4: the band must hold the designed rate"},
        {R"({"tolerance": "wide", "levels": []})", "\"tolerance\" must be a number from 0 to 1"},
        {R"({"floors": [{"player": "search"}], "levels": []})", "a floor needs"},
        {R"({"chapters": [{"name": "A", "first": 5, "last": 2}], "levels": []})", "a chapter needs"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Sim::DesignedCurve::Parse(c.Text, &error)) << c.Text;
        EXPECT_NE(error.find(c.Reason), std::string::npos) << c.Text << ": " << error;
    }
}

}  // namespace

namespace {

// The curve the shipped levels are tuned to has the designed shape: the first three levels nearly
// always won, every chapter a breather after the one before and then harder level by level, its last
// the hardest, from about 95 % down to about 35 % and nowhere below 25 %.
TEST(DesignedCurve, TheShippedCurveIsASawToothFromNearlyAlwaysToAboutAThird) {
    std::string error;
    const auto curve = Sim::DesignedCurve::Read("tools/sim/DesignedCurve.json", &error);
    ASSERT_TRUE(curve) << error;
    EXPECT_EQ(curve->Player, "objective");
    EXPECT_EQ(curve->Rules, "blast");
    for (const int id : {1, 2, 3}) {
        ASSERT_TRUE(curve->BandFor(id));
        EXPECT_GE(curve->BandFor(id)->Low, 0.97) << id;
    }
    ASSERT_GE(curve->Chapters.size(), 2u);
    double lastOfBefore = 0.0;
    for (const auto& chapter : curve->Chapters) {
        double before = 1.0;
        for (int id = chapter.First; id <= chapter.Last; ++id) {
            const auto rate = curve->DesignedFor(id);
            ASSERT_TRUE(rate) << id;
            EXPECT_GE(*rate, 0.25) << id;
            if (id > 3) {
                EXPECT_LT(*rate, before) << "level " << id << " is harder than the one before it";
            }
            before = *rate;
        }
        if (&chapter != &curve->Chapters.front()) {
            EXPECT_GT(*curve->DesignedFor(chapter.First), lastOfBefore)
                << chapter.Name << " starts with a breather";
        }
        lastOfBefore = before;
    }
    EXPECT_GE(*curve->DesignedFor(curve->Chapters.front().First), 0.95);
    EXPECT_NEAR(*curve->DesignedFor(curve->Chapters.back().Last), 0.35, 0.05);
}

}  // namespace
