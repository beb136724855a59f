// The simulator's command line: what it accepts and the reason it gives for what it refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SimOptions.h"

namespace {

// Feeds argument lists to ParseOptions, which gives back either the options or nothing and a
// reason. These are the least arguments it accepts, and With adds the ones under test, so a
// refusal comes from what was added and not from something left out. Cases about a missing or
// wrong needed option spell out their own list where it matters.
const std::vector<std::string> Needed = {"--player", "objective", "--playouts", "10", "--out", "out"};

// The extra arguments go after the needed ones, so an option such as --playouts can be there
// twice. The second, bad value must still be read and refused, although a good one came before it.
std::vector<std::string> With(std::vector<std::string> extra) {
    std::vector<std::string> arguments = Needed;
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return arguments;
}

struct Refusal {
    std::vector<std::string> Arguments;
    std::string Reason;
};

TEST(SimOptions, RefusesBadInputSayingWhatIsWrong) {
    // The comma at the end of "objective," leaves an empty second name, which is refused as an
    // unknown player and not skipped. "12x" starts with a number but is not one as a whole, and
    // --config stands last with no value after it.
    const Refusal cases[] = {
        {{"--player", "nobody", "--playouts", "10", "--out", "out"}, "unknown player \"nobody\""},
        {{"--player", "objective,", "--playouts", "10", "--out", "out"}, "unknown player \"\""},
        {{"--playouts", "10", "--out", "out"}, "--player is missing"},
        {{"--player", "search", "--out", "out"}, "--playouts is missing"},
        {{"--player", "search", "--playouts", "10"}, "--out is missing"},
        {With({"--playouts", "0"}), "--playouts needs a whole number"},
        {With({"--playouts", "12x"}), "--playouts needs a whole number"},
        {With({"--seed", "-1"}), "--seed needs a whole number"},
        {With({"--jobs", "0"}), "--jobs needs a whole number"},
        {With({"--rules", "swap"}), "--rules needs blast or tap"},
        {With({"--level-id", "3,x"}), "--level-id needs whole numbers"},
        {With({"--level-id", "3", "--all"}), "do not go together"},
        {With({"--check"}), "--check needs --curve"},
        {With({"--level-id", "3", "--doc", "levels.md"}), "--doc needs every level"},
        {With({"--config"}), "--config needs a file"},
        {With({"--fast"}), "unknown option \"--fast\""}};
    for (const Refusal& c : cases) {
        std::string error;
        std::string line;
        for (const std::string& argument : c.Arguments) {
            // The arguments are joined only to show in a failure which command line it was.
            line += argument + " ";
        }
        EXPECT_FALSE(Sim::ParseOptions(c.Arguments, &error)) << line;
        // The reason is looked for inside the error, so the text around it is free to change.
        EXPECT_NE(error.find(c.Reason), std::string::npos) << line << ": " << error;
    }
}

TEST(SimOptions, ReadsTheInterface) {
    std::string error;
    const auto options = Sim::ParseOptions(
        {"--config", "levels.json", "--level-id", "4,7", "--level-id", "9", "--rules", "tap", "--player",
         "objective,search,objective", "--playouts", "300", "--seed", "42", "--jobs", "5", "--out", "dir"},
        &error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->Config, "levels.json");
    // A list with commas and a repeated --level-id add up, in the order given; the second does not
    // replace the first.
    EXPECT_EQ(options->LevelIds, (std::vector<int>{4, 7, 9}));
    EXPECT_FALSE(options->All);
    EXPECT_EQ(options->Rules, "tap");
    // The player named twice is kept once, at its first place, so it is not played and reported
    // twice.
    EXPECT_EQ(options->Players, (std::vector<std::string>{"objective", "search"}));
    EXPECT_EQ(options->Playouts, 300);
    EXPECT_EQ(options->Seed, 42u);
    EXPECT_EQ(options->Jobs, 5);
    EXPECT_EQ(options->Out, "dir");
}

TEST(SimOptions, EveryLevelWhenNoneIsNamed) {
    std::string error;
    const auto options = Sim::ParseOptions(Needed, &error);
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->All);
    EXPECT_TRUE(options->LevelIds.empty());
    // 0 can only mean that --jobs was not given, because an explicit --jobs 0 is refused.
    EXPECT_EQ(options->Jobs, 0);
}

}  // namespace
