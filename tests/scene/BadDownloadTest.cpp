/*
 * Plays the game from its loading scene while the levels download gets a prepared answer, and
 * checks which configuration ends up in force. SetUp installs a curl client with the limits of
 * BadAnswers before Launch, so it is there when the download starts. Each test passes an address
 * as --levels-url and steps frames with RunUntilLine until the result of the download is printed.
 * The parameterized test runs once for each bad answer; the other one serves a usable
 * configuration and reads the logged warnings.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <thread>

#include "SceneFixture.h"
#include "app/AutoPlayer.h"
#include "logic/core/GameInfo.h"
#include "logic/core/RunContext.h"
#include "logic/levels/Level.h"
#include "logic/levels/LevelConfig.h"
#include "logic/levels/LevelConfigParser.h"
#include "logic/players/MovePlayer.h"
#include "logic/session/LevelSession.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Ui.h"
#include "platform/services/http/CurlHttpClient.h"
#include "support/BadAnswers.h"
#include "support/SceneRun.h"

namespace {

// The whole game from its loading scene, its levels download answered badly: the shipped levels stay
// in force, and the menu, a level and a move go on as without a network.
class BadDownloadTest : public SceneTest, public ::testing::WithParamInterface<size_t> {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // These limits turn a stalled or trickling answer into a failed download. They have to run
        // out well before the 30 seconds RunUntilLine waits, or the failure line comes too late.
        Platform::HttpSettings settings;
        settings.TimeoutSeconds = BadAnswers::Limits::TimeoutSeconds;
        settings.ConnectTimeoutSeconds = BadAnswers::Limits::TimeoutSeconds;
        settings.LowSpeedBytesPerSecond = BadAnswers::Limits::LowSpeedBytesPerSecond;
        settings.LowSpeedSeconds = BadAnswers::Limits::LowSpeedSeconds;
        http.SetSettings(settings);
        // Install gets a plain pointer to this fixture's member, so TearDown has to take it out
        // again before the fixture is destroyed.
        Platform::HttpClient::Install(&http);
        // No tutorial on the first level played.
        ASSERT_TRUE(Platform::FileStore::WriteAtomic(
            dataDir / "PlayerData", R"({"Level": 1, "LostLevel": -10, "Coins": 100, "MaxScore": 0})"));
    }
    void TearDown() override {
        // The scene goes down first, while the client is still installed, and the pointer is
        // cleared last.
        SceneTest::TearDown();
        Platform::HttpClient::Install(nullptr);
    }

    // Frames go on while the download's worker runs in real time.
    bool RunUntilLine(const std::string& line) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!HasLine(line) && std::chrono::steady_clock::now() < giveUp) {
            // Each pass plays 0.05 s of game time and sleeps at least 5 ms, so 30 real seconds
            // make at most about 6000 passes, or 300 s of game time, far below the script's wait
            // of 3600 s.
            backend->RunSeconds(0.05);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return HasLine(line);
    }

    Platform::CurlHttpClient http;
};

// Keeps the order of the configuration, so comparing two results also catches reordered levels.
std::vector<std::int32_t> Ids(const LevelConfig& config) {
    std::vector<std::int32_t> ids;
    for (const auto& row : config.Levels) {
        ids.push_back(row->Lvl);
    }
    return ids;
}

TEST_P(BadDownloadTest, TheShippedLevelsStayAndTheGameGoesOn) {
    const BadAnswers::Case test = BadAnswers::All()[GetParam()];
    SCOPED_TRACE(test.Name);
    // Declared outside the call so that a server stored here lives until the test ends.
    std::unique_ptr<LoopbackServer> server;
    const std::string url = BadAnswers::LevelsAddress(test, server);
    const auto shippedConfig =
        LevelConfigParser::Parse(Platform::Resources::LoadText("LevelsConfig").value_or(""));
    ASSERT_TRUE(shippedConfig);
    const std::vector<std::int32_t> shipped = Ids(*shippedConfig);
    ASSERT_GT(shipped.size(), 1u);
    Launch(R"([{"wait": 3600}])", {"--scene", "loading", "--levels-url", url});

    ASSERT_TRUE(RunUntilLine("download FAILED")) << lines.str();
    EXPECT_FALSE(HasLine("download OK"));
    ASSERT_TRUE(launcher->Levels().Config());
    EXPECT_EQ(Ids(*launcher->Levels().Config()), shipped);

    // The menu, the level the progress names, and one move.
    ASSERT_TRUE(backend->RunUntil([] { return Engine::SceneManager::ActiveSceneIndex() == 1; }, 10));
    ASSERT_TRUE(Engine::Ui::ClickButton("Play"));
    ASSERT_TRUE(backend->RunUntil([] { return Engine::SceneManager::ActiveSceneIndex() == 2; }, 5));
    ASSERT_TRUE(launcher->NextLevel().Chosen());
    // The saved Level of 1 counts one level as won, so the next one is index 1, the second
    // shipped.
    EXPECT_EQ(launcher->NextLevel().Chosen()->Id(), shipped[1]);
    backend->RunSeconds(1.5);
    ASSERT_TRUE(Engine::Ui::ClickButton("Start"));
    ASSERT_TRUE(backend->RunUntil([] { return AutoPlayer::BoardIsReady(); }, 5));
    const int moves = SceneRun().Info.Moves->Value();
    ASSERT_TRUE(SceneRun().Container.Session && SceneRun().Container.Session->IsBuilt());
    // A move may take several taps but costs one, hence moves - 1 below whatever its length.
    const auto move = MovePlayer::Create("largest")->NextMove(*SceneRun().Container.Session);
    ASSERT_FALSE(move.empty());
    for (const auto& [row, column] : move) {
        const Platform::Vec3 at = SceneRun().Geometry.GetTilePosition(row, column);
        ASSERT_TRUE(backend->TapWorld({at.x, at.y, 0}));
        backend->Step(2);
    }
    backend->RunSeconds(1.0);
    EXPECT_EQ(SceneRun().Info.Moves->Value(), moves - 1);
}

// A configuration the game can use is put in force, and the loader names its levels that cannot be won.
TEST_F(BadDownloadTest, ADownloadedLevelItsMovesCannotWinIsReported) {
    LoopbackServer server(BadAnswers::Sends(BadAnswers::Answer("200 OK", R"({"Levels": [
        {"Lvl": 7, "Pack": "Food", "Rows": 5, "Columns": 5, "TilesAmount": 3, "Moves": 5, "TargetType": "Lots",
         "SpawnDistribution": "Even"},
        {"Lvl": 8, "Pack": "Food", "Rows": 5, "Columns": 5, "TilesAmount": 3, "Moves": 5, "TargetType": "None",
         "SpawnDistribution": "Even"}],
        "Targets": [{"Name": "Lots", "Tile01": 100, "Tile02": 100, "Tile03": 100},
                    {"Name": "None", "Tile01": 0, "Tile02": -1}],
        "TileDistribution": [{"Name": "Even", "Tile01": 10, "Tile02": 10, "Tile03": 10}]})")));
    Launch(R"([{"wait": 3600}])", {"--scene", "loading", "--levels-url", server.Url("/levels.json")});
    ASSERT_TRUE(RunUntilLine("download OK")) << lines.str();
    ASSERT_EQ(launcher->Levels().Config()->Levels.size(), 2u);
    // Three targets of 100 make 300 tiles, while 5 moves that each cleared the whole 5 x 5 board
    // would give 125.
    EXPECT_TRUE(
        log.Sink().Contains(Platform::LogLevel::Warning,
                            "Levels configuration: Level 7 (row 0): asks for 300 tiles, more than its 5 "
                            "moves can ever collect under the BlastTap rule (125)"));
    // Targets of 0 and -1 both count as asking for nothing.
    EXPECT_TRUE(
        log.Sink().Contains(Platform::LogLevel::Warning,
                            "Levels configuration: Level 8 (row 1): its targets ask for no tile; 10 of "
                            "each id are asked instead"));
}

INSTANTIATE_TEST_SUITE_P(EveryBadAnswer, BadDownloadTest,
                         ::testing::Range<size_t>(0, BadAnswers::All().size()),
                         [](const ::testing::TestParamInfo<size_t>& param) {
                             std::string name;
                             // GoogleTest takes only letters, digits and underscores here, and no
                             // duplicate names. Each run of other characters becomes one
                             // underscore and a leading run is dropped: "a, b!" gives a_b_.
                             for (const char c : std::string(BadAnswers::All()[param.param].Name)) {
                                 if (std::isalnum(static_cast<unsigned char>(c))) {
                                     name += c;
                                 } else if (!name.empty() && name.back() != '_') {
                                     name += '_';
                                 }
                             }
                             return name;
                         });

}  // namespace
