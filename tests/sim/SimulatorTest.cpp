// The simulator run as a whole: bad input is refused with a reason, the reports are written, the
// results of a seed do not depend on the number of worker threads, and --check compares with the
// designed curve.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "LevelSimulation.h"
#include "SimOptions.h"
#include "SimReport.h"
#include "Simulator.h"
#include "logic/core/RunContext.h"
#include "logic/levels/Level.h"
#include "logic/levels/LevelConfigParser.h"
#include "logic/session/LevelSession.h"
#include "platform/services/Clock.h"
#include "platform/services/Json.h"
#include "platform/services/Random.h"
#include "support/LevelTestSupport.h"

namespace {

// Two small levels: an easy one and one of five moves for eighty tiles, never won.
const char* const SmallConfig = R"({
    "Levels": [
        {"Lvl": 3, "Pack": "Sweets", "Rows": 6, "Columns": 6, "GridShape": 0, "TilesAmount": 3, "Moves": 20,
         "TargetType": "Two", "SpawnDistribution": "Even"},
        {"Lvl": 8, "Pack": "Food", "Rows": 6, "Columns": 6, "GridShape": 0, "TilesAmount": 4, "Moves": 5,
         "TargetType": "Many", "SpawnDistribution": "Even"}
    ],
    "Targets": [{"Name": "Two", "Tile01": 10, "Tile02": 10, "Tile03": 0, "Tile04": 0, "Tile05": 0, "Tile06": 0},
                {"Name": "Many", "Tile01": 40, "Tile02": 40, "Tile03": 0, "Tile04": 0, "Tile05": 0, "Tile06": 0}],
    "TileDistribution": [{"Name": "Even", "Tile01": 10, "Tile02": 10, "Tile03": 10, "Tile04": 10, "Tile05": 10,
                          "Tile06": 10}]
})";

// Gives a test its own temporary folder holding the small configuration. A test takes a good set
// of options from Options, changes what it is about, runs it with Simulate and reads the reports
// back with Written.
class SimulatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        config = dir.Path() / "levels.json";
        ASSERT_TRUE(Platform::FileStore::WriteAtomic(config, SmallConfig, nullptr));
    }

    // The parameter is the report folder's name under the temporary directory and hides the stream
    // member called out. A test that runs the simulator more than once passes different names when
    // it needs to compare the reports.
    Sim::SimOptions Options(const std::string& out) const {
        Sim::SimOptions options;
        options.Config = config.string();
        options.All = true;
        options.Players = {"objective"};
        options.Playouts = 30;
        options.Seed = 7;
        options.Jobs = 1;
        options.Progress = false;
        options.Out = (dir.Path() / out).string();
        return options;
    }

    int Simulate(const Sim::SimOptions& options) {
        // The streams live as long as the fixture, so they are emptied first; otherwise a message
        // from an earlier run could satisfy a later check.
        out.str("");
        err.str("");
        return Sim::RunSimulator(options, out, err);
    }

    std::string Written(const std::string& folder, const std::string& file) const {
        return TestSupport::ReadFile(dir.Path() / folder / file);
    }

    // Members are built in this order and destroyed in reverse, so the isolated game is in place
    // before the temporary folder is made and until after it is gone.
    TestSupport::IsolatedGame game;
    TestSupport::TempDirectory dir;
    std::filesystem::path config;
    std::ostringstream out;
    std::ostringstream err;
};

// Each case changes one thing of a good run and names what the error line must say.
struct BadInput {
    const char* Name;
    // A plain function pointer, so the lambdas below cannot capture anything; the test's folder is
    // handed to them as an argument instead.
    void (*Spoil)(Sim::SimOptions& options, const std::filesystem::path& dir);
    const char* Reason;
};

TEST_F(SimulatorTest, BadInputIsRefusedWithExitStatusTwoAndAReason) {
    const BadInput cases[] = {
        {"unreadable configuration",
         [](Sim::SimOptions& o, const std::filesystem::path& d) { o.Config = (d / "none.json").string(); },
         "cannot read the levels configuration"},
        {"not a configuration",
         [](Sim::SimOptions& o, const std::filesystem::path& d) {
             Platform::FileStore::WriteAtomic(d / "broken.json", "{\"Levels\": [", nullptr);
             o.Config = (d / "broken.json").string();
         },
         "is not a levels configuration"},
        {"no level rows",
         [](Sim::SimOptions& o, const std::filesystem::path& d) {
             Platform::FileStore::WriteAtomic(d / "empty.json", R"({"Levels": [], "Targets": []})", nullptr);
             o.Config = (d / "empty.json").string();
         },
         "has no level rows"},
        {"a level id not in the file",
         [](Sim::SimOptions& o, const std::filesystem::path&) {
             o.All = false;
             // Level 3 is in the configuration and 4 is not, so one good id does not excuse a bad
             // one, and the reason names the bad one.
             o.LevelIds = {3, 4};
         },
         "no level with id 4"},
        {"more playouts than a run keeps",
         [](Sim::SimOptions& o, const std::filesystem::path&) {
             // The limit is on the product: 2 levels by 3 players by 1000000 playouts makes
             // 6000000, over the 5000000 a run keeps.
             o.Players = {"objective", "search", "random"};
             o.Playouts = Sim::MaxPlayouts;
         },
         "2 levels by 3 players by 1000000 playouts is more than the 5000000 playouts one run keeps"},
        {"unreadable curve",
         [](Sim::SimOptions& o, const std::filesystem::path& d) {
             o.Curve = (d / "none-curve.json").string();
         },
         "cannot read"},
        {"a document without the markers",
         [](Sim::SimOptions& o, const std::filesystem::path& d) {
             Platform::FileStore::WriteAtomic(d / "doc.md", "# Levels\n", nullptr);
             // The file exists and can be read, so what is refused is its content. The marker
             // named in the reason comes from the blast rule set in the loop below.
             o.Doc = (d / "doc.md").string();
         },
         "needs the markers <!-- sim:blast:begin -->"},
    };
    for (const BadInput& c : cases) {
        // Options are made afresh for a case, so one case's damage does not carry over to the
        // next.
        Sim::SimOptions options = Options("bad");
        options.Rules = "blast";
        c.Spoil(options, dir.Path());
        EXPECT_EQ(Simulate(options), Sim::ExitBadInput) << c.Name;
        EXPECT_NE(err.str().find(c.Reason), std::string::npos) << c.Name << ": " << err.str();
        EXPECT_EQ(err.str().rfind("tumbletap-sim: ", 0), 0u) << c.Name << ": " << err.str();
        // A refusal must come before the reports are written. The cases share this folder, so a
        // report left by one would fail the later ones too.
        EXPECT_FALSE(std::filesystem::exists(dir.Path() / "bad" / "levels.csv")) << c.Name;
    }
}

using TestSupport::WithoutSpeed;

// The JSON counterpart of the CSV helper brought in above. It takes the document by value and
// returns the trimmed copy, dropping the measured speed, which changes from run to run even when
// the games are the same.
Platform::Json::Value WithoutSpeed(Platform::Json::Value json) {
    for (auto& level : json["levels"]) {
        for (auto& [name, player] : level["players"].items()) {
            player.erase("playouts_per_second");
        }
    }
    json.erase("config");
    return json;
}

TEST_F(SimulatorTest, ASeedGivesTheSameResultsWhateverTheNumberOfWorkers) {
    std::vector<std::string> csv;
    std::vector<Platform::Json::Value> json;
    // One worker gives the reference result; three and eight share out the same chunks
    // differently.
    for (const int jobs : {1, 3, 8}) {
        Sim::SimOptions options = Options("jobs" + std::to_string(jobs));
        options.Players = {"objective", "random"};
        // Not a multiple of the chunk size, so the last chunk of each level is a short one.
        options.Playouts = 2 * Sim::ChunkPlayouts + 3;
        options.Jobs = jobs;
        // An assertion stops the test here, because the comparisons below index three results and
        // need each run to have finished.
        ASSERT_EQ(Simulate(options), Sim::ExitDone) << err.str();
        csv.push_back(WithoutSpeed(Written("jobs" + std::to_string(jobs), "levels.csv")));
        const auto parsed =
            Platform::Json::Parse(Written("jobs" + std::to_string(jobs), "levels.json"), nullptr);
        ASSERT_TRUE(parsed);
        json.push_back(WithoutSpeed(*parsed));
    }
    EXPECT_EQ(csv[0], csv[1]);
    EXPECT_EQ(csv[0], csv[2]);
    EXPECT_EQ(json[0], json[1]);
    EXPECT_EQ(json[0], json[2]);
    // Two levels by two players, and the players really differ on the hard level.
    EXPECT_EQ(std::count(csv[0].begin(), csv[0].end(), '\n'), 5);

    // Another seed plays other games.
    Sim::SimOptions other = Options("seed8");
    // Players and playouts match the runs above, so the seed is the one setting that could change
    // the table.
    other.Players = {"objective", "random"};
    other.Playouts = 2 * Sim::ChunkPlayouts + 3;
    other.Seed = 8;
    ASSERT_EQ(Simulate(other), Sim::ExitDone) << err.str();
    EXPECT_NE(WithoutSpeed(Written("seed8", "levels.csv")), csv[0]);
}

// One level simulated beside a game in place on the thread gives the simulator's own row for that
// seed, and the game's run, clock and random source are as they were.
TEST_F(SimulatorTest, ALevelSimulatedBesideAGameGivesTheSimulatorsRowAndLeavesTheGameAlone) {
    Sim::SimOptions options = Options("one");
    options.All = false;
    options.LevelIds = {8};
    options.Players = {"random"};
    // Four more than a chunk, so the run has a full chunk and a short one, and both ways of
    // simulating must agree on how they are put together.
    options.Playouts = Sim::ChunkPlayouts + 4;
    ASSERT_EQ(Simulate(options), Sim::ExitDone) << err.str();
    const std::string expected = WithoutSpeed(Written("one", "levels.csv"));

    // The level, the session and the requests below are given this configuration's address, so it
    // has to stay alive until they are done. Being declared first, it is destroyed after the game.
    const auto small = LevelConfigParser::Parse(SmallConfig);
    ASSERT_TRUE(small);
    const auto& rows = small->Levels;
    Random::Seed(99);
    LevelSession::Setup setup;
    setup.Random = &Random::Game();
    LevelSession game(std::make_shared<Level>(rows[0], &*small), Settings::GameRules(), std::move(setup));
    game.Build();
    // The address is kept rather than the time: the check is that the same clock object is back in
    // place afterwards.
    const Platform::Clock* clock = &Platform::GameClock();
    // Saved after Build, so random numbers drawn while the board was set up are not mistaken for a
    // disturbance by the simulation.
    const Random::State random = Random::SaveState();
    // Joins the tile ids in snapshot order, so a tile that was replaced, added, removed or moved
    // within that order changes the string.
    auto board = [&game] {
        std::string ids;
        for (const auto& tile : game.Snapshot().Tiles) {
            ids += std::to_string(tile.Id) + " ";
        }
        return ids;
    };
    const std::string before = board();

    std::string error;
    // rows[1] is level 8, and the player, seed and playouts are those of the run above, so the two
    // CSV texts can be compared directly.
    const auto result =
        Sim::SimulateLevel({rows[1], 1, "random", options.Seed, options.Playouts, &*small}, &error);
    ASSERT_TRUE(result) << error;
    EXPECT_EQ(WithoutSpeed(result->Csv), expected);
    EXPECT_EQ(result->Stats.Playouts, options.Playouts);
    EXPECT_EQ(&Platform::GameClock(), clock);
    EXPECT_EQ(Random::SaveState(), random);
    EXPECT_EQ(board(), before);

    struct Bad {
        // The requests below leave out the configuration, the last value given in the good
        // request. They are expected to fail on the row, the player or the playouts.
        Sim::SimulationRequest Request;
        const char* Reason;
    } bad[] = {
        {{nullptr, 0, "random", 1, 5}, "no level row"},
        {{rows[1], 1, "nobody", 1, 5}, "unknown player \"nobody\""},
        {{rows[1], 1, "random", 1, 0}, "the playouts must be 1 to"},
    };
    for (const Bad& c : bad) {
        // The error string is reused between cases, so a refusal has to put its own reason there
        // for the next check to hold.
        EXPECT_FALSE(Sim::SimulateLevel(c.Request, &error)) << c.Reason;
        EXPECT_NE(error.find(c.Reason), std::string::npos) << error;
    }
}

TEST_F(SimulatorTest, WritesTheReportsAndTheTableBetweenItsMarkers) {
    const std::string document =
        "# Levels\n\nBefore.\n\n<!-- sim:blast:begin -->\nold table\n<!-- sim:blast:end -->\n\nAfter.\n";
    ASSERT_TRUE(Platform::FileStore::WriteAtomic(dir.Path() / "levels.md", document, nullptr));
    Sim::SimOptions options = Options("reports");
    options.Rules = "blast";
    options.Doc = (dir.Path() / "levels.md").string();
    ASSERT_EQ(Simulate(options), Sim::ExitDone) << err.str();

    const std::string csv = Written("reports", "levels.csv");
    EXPECT_EQ(
        csv.rfind(
            "Lvl,player,rules,playouts,wins,pass_rate,ci_low,ci_high,moves_used_median,best5_moves_used,", 0),
        0u)
        << csv;
    // The leading line break ties the number to the start of a row, so a level 13 could not pass
    // for level 3.
    EXPECT_NE(csv.find("\n3,objective,blast,30,"), std::string::npos) << csv;
    EXPECT_NE(csv.find("\n8,objective,blast,30,"), std::string::npos) << csv;
    EXPECT_TRUE(Platform::Json::Parse(Written("reports", "levels.json"), nullptr));
    EXPECT_EQ(Written("reports", "curve.svg").rfind("<svg ", 0), 0u);

    const std::string rewritten = TestSupport::ReadFile(dir.Path() / "levels.md");
    EXPECT_EQ(rewritten.find("old table"), std::string::npos);
    // One prefix covers two things: the text before the marker is kept, and the new table starts
    // on the line right after it.
    EXPECT_EQ(rewritten.rfind("# Levels\n\nBefore.\n\n<!-- sim:blast:begin -->\n| # | Lvl |", 0), 0u)
        << rewritten;
    EXPECT_NE(rewritten.find("<!-- sim:blast:end -->\n\nAfter.\n"), std::string::npos) << rewritten;
    // With a document given, a picture is also written beside it, named after the document and the
    // rule: levels.md and blast give levels-curve-blast.svg. The report folder has its own
    // curve.svg.
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "levels-curve-blast.svg"));
    // The result lines go to the output stream even with the progress bar switched off.
    EXPECT_NE(out.str().find("Lvl 3 objective: 100.0 %"), std::string::npos) << out.str();
}

TEST_F(SimulatorTest, CheckFailsWhenALevelLeavesItsBandByMoreThanChance) {
    struct Case {
        const char* Curve;
        int Status;
        const char* Finding;
    };
    // With 30 playouts a level won each time has the interval 88.6 % to 100 %, and one never won 0
    // % to 11.4 %. The first curve's 97 % and 5 % lie inside these, so it passes. A pass rate of
    // 0.5 with tolerance 0.05 gives the band 45 % to 55 %, wholly below 88.6 %, so level 3 is off.
    // A low of 0.8 puts level 8 under its band. In the last case a floor of 0 still reports a
    // level that was never won.
    const Case cases[] = {
        // Level 3 is always won, level 8 never.
        {R"({"levels": [{"Lvl": 3, "pass": 0.97}, {"Lvl": 8, "pass": 0.05}]})", Sim::ExitDone, ""},
        {R"({"tolerance": 0.05, "levels": [{"Lvl": 3, "pass": 0.5}]})", Sim::ExitOffCurve,
         "level 3 (objective, blast): 100.0 % [88.6 %, 100.0 %] is above its band 45.0 % to 55.0 %"},
        {R"({"levels": [{"Lvl": 8, "pass": 0.9, "low": 0.8}]})", Sim::ExitOffCurve,
         "level 8 (objective, blast): "},
        {R"({"levels": [], "floors": [{"player": "objective", "rules": "blast", "pass": 0}]})",
         Sim::ExitOffCurve, "level 8 (objective, blast): 0.0 % [0.0 %, 11.4 %] was never won"},
    };
    for (const Case& c : cases) {
        // The cases reuse one file name; the curve is replaced before a run reads it.
        ASSERT_TRUE(Platform::FileStore::WriteAtomic(dir.Path() / "curve.json", c.Curve, nullptr));
        Sim::SimOptions options = Options("check");
        options.Rules = "blast";
        options.Curve = (dir.Path() / "curve.json").string();
        options.Check = true;
        EXPECT_EQ(Simulate(options), c.Status) << c.Curve << "\n" << err.str();
        EXPECT_NE(err.str().find(c.Finding), std::string::npos) << c.Curve << "\n" << err.str();
    }
}

}  // namespace
