/*
 * Tests the parsing of the command line and of the scripts that drive a run. Both parsers return a
 * value that is empty on failure and put the reason into an error string, so the tests check the
 * parsed fields on success and the exact message on rejection.
 */
#include <gtest/gtest.h>

#include "app/GameScript.h"
#include "app/LaunchOptions.h"

namespace {

TEST(LaunchOptions, ReadsEveryOptionInBothForms) {
    std::string error;
    // Both ways of giving a value are mixed here: as the next argument, as in --level-id 7, and
    // inline after an equals sign, as in --scene=game.
    auto options = LaunchOptions::Parse(
        {"--level-id", "7", "--scene=game", "--rules", "tap", "--seed", "42", "--data-dir", "/tmp/x",
         "--headless", "--script=s.json", "--levels-url", "https://example.org/l.json", "--no-analytics",
         "--player", "search", "--check-board"},
        &error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(*options->LevelId, 7);
    EXPECT_EQ(*options->Scene, SceneIndex::Game);
    // The star reads the stored value, so this checks that "tap" was read as false, not that the
    // option is missing.
    EXPECT_FALSE(*options->BlastRule);
    EXPECT_EQ(*options->Seed, 42u);
    EXPECT_EQ(*options->DataDir, "/tmp/x");
    EXPECT_TRUE(options->Headless);
    EXPECT_EQ(*options->Script, "s.json");
    EXPECT_EQ(*options->LevelsUrl, "https://example.org/l.json");
    EXPECT_TRUE(options->NoAnalytics);
    EXPECT_EQ(options->Player, "search");
    EXPECT_EQ(LaunchOptions::Parse({}, &error)->Player, "largest");  // today's automatic moves
    EXPECT_TRUE(options->CheckBoard);
    EXPECT_FALSE(LaunchOptions::Parse({}, &error)->CheckBoard);

    // A level link, as the page passes it (inline, the text may hold anything).
    options = LaunchOptions::Parse({"--link=AQ=x", "--from-studio", "--scene", "menu"}, &error);
    ASSERT_TRUE(options) << error;
    // Only the first equals sign parts name and value: --link=AQ=x gives the name --link and the
    // text AQ=x.
    EXPECT_EQ(*options->Link, "AQ=x");
    EXPECT_TRUE(options->FromStudio);
    EXPECT_FALSE(LaunchOptions::Parse({}, &error)->Link);
}

TEST(LaunchOptions, AHeadlessRunWithAScriptEndsWithItsScriptOneWithoutPlaysTenSeconds) {
    std::string error;
    // Zero stands for no time limit of its own, as the script decides when the run ends; without a
    // script the limit is 10 seconds.
    EXPECT_EQ(LaunchOptions::Parse({"--headless", "--script", "s.json"}, &error)->HeadlessSeconds(), 0.0);
    EXPECT_EQ(LaunchOptions::Parse({"--headless"}, &error)->HeadlessSeconds(), 10.0);
}

TEST(LaunchOptions, RejectsUnknownOptionsAndBadValues) {
    // Each case pairs arguments with the full message expected, so a reworded message must be
    // changed here too. A missing value gives the same message as a bad one for --level-id, while
    // --player tells the two apart. The seed's upper bound, 4294967295, is the largest 32-bit
    // unsigned number. --link is tried with each of the two options it excludes.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--colour"}, "unknown option \"--colour\""},
        {{"--level-id", "seven"}, "--level-id needs a whole number"},
        {{"--level-id"}, "--level-id needs a whole number"},
        {{"--rules", "swap"}, "--rules needs blast or tap"},
        {{"--seed", "-1"}, "--seed needs a whole number from 0 to 4294967295"},
        {{"--scene", "credits"}, "unknown scene \"credits\" (loading, menu or game)"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--player", "greedy"}, "unknown player \"greedy\" (random, largest, objective, lookahead, search)"},
        {{"--player"}, "--player needs a name"},
        {{"--link"}, "--link needs the link's text"},
        {{"--link", "AQ", "--level-id", "3"},
         "--link opens its level from the menu; it takes neither --level-id nor --scene game"},
        {{"--link", "AQ", "--scene", "game"},
         "--link opens its level from the menu; it takes neither --level-id nor --scene game"},
        {{"--from-studio=1"}, "--from-studio takes no value"},
    };
    for (const auto& [arguments, message] : cases) {
        // A fresh string for each case, so a message left by the one before cannot pass for this
        // one.
        std::string error;
        EXPECT_FALSE(LaunchOptions::Parse(arguments, &error)) << arguments[0];
        EXPECT_EQ(error, message);
    }
}

TEST(LaunchOptions, TheHelpSaysWhatAnUnknownLevelIdPlays) {
    // The launcher plays a random configured level for an id no level has (the level selector's
    // fallback), and a level given by id leaves the progress alone.
    const std::string usage = LaunchOptions::Usage();
    EXPECT_NE(usage.find("a random configured level when no level has this id"), std::string::npos) << usage;
    EXPECT_NE(usage.find("saved progress"), std::string::npos) << usage;
    // The first two texts must be in the help, while this one must not appear anywhere in it.
    EXPECT_EQ(usage.find("built-in"), std::string::npos) << usage;
}

TEST(GameScript, ReadsEveryStepAndRejectsMalformedOnes) {
    std::string error;
    auto script = GameScript::Parse(R"([{"wait": 0.5}, {"tapCell": [2, 3]}, {"tap": [540, 960]},
        {"key": "R"}, {"button": "Start"}, {"autoTap": 4}, {"screenshot": "out.png"}, {"quit": true}])",
                                    &error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->Steps.size(), 8u);
    // The order differs between the two taps: tapCell takes row then column, so [2, 3] is row 2,
    // column 3, while tap takes x then y, so [540, 960] has Y 960.
    EXPECT_EQ(script->Steps[1].Row, 2);
    EXPECT_EQ(script->Steps[1].Column, 3);
    EXPECT_FLOAT_EQ(script->Steps[2].Y, 960);
    EXPECT_EQ(script->Steps[4].Text, "Start");
    EXPECT_EQ(script->Steps[5].Count, 4);

    // Steps are numbered from 0 in the messages. The wrong values cover an unknown name, a
    // negative wait, a fractional cell, a key that is not accepted and a coordinate far above the
    // largest float, about 3.4e38.
    const std::pair<const char*, const char*> rejected[] = {
        {R"([{"jump": 1}])", "step 0: unknown or malformed step \"jump\""},
        {R"([{"wait": -1}])", "step 0: unknown or malformed step \"wait\""},
        {R"([{"tapCell": [1.5, 2]}])", "step 0: unknown or malformed step \"tapCell\""},
        {R"([{"key": "Q"}])", "step 0: unknown or malformed step \"key\""},
        {R"([{"tap": [1e300, 0]}])", "step 0: unknown or malformed step \"tap\""},  // no float holds it
        {R"({"wait": 1})", "a script is a list of steps"},
        {R"([1, 2)", nullptr},
    };
    for (const auto& [text, message] : rejected) {
        EXPECT_FALSE(GameScript::Parse(text, &error)) << text;
        // The last text is not valid JSON; for it only the rejection is checked, not the wording,
        // hence the null message.
        if (message) {
            EXPECT_EQ(error, message);
        }
    }
}

}  // namespace
