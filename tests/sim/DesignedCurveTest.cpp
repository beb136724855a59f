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
