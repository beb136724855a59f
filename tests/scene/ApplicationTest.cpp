/*
 * Drives the whole application from its loading scene and checks what a player would get: the
 * loading bar, the menu, the level that Play opens, saved settings and progress, and the level
 * configuration in force. A typical test prepares levels and saved files, launches with a short
 * JSON script, then runs to the script's end or advances frames until a scene or an output line
 * appears. Results are read from the printed lines, the captured log, the saved files and the
 * launcher. Downloads come from a loopback server in real time while the game runs on its own
 * clock, so the helpers have to serve both.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include "SceneFixture.h"
#include "app/GameLoader.h"
#include "app/LevelConfigLoader.h"
#include "app/MenuPanel.h"
#include "game/audio/AudioEventHandler.h"
#include "logic/core/GameInfo.h"
#include "logic/core/Settings.h"
#include "logic/levels/Level.h"
#include "logic/levels/LevelConfig.h"
#include "logic/persistence/LocalSettings.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/services/TaskRunner.h"
#include "platform/services/http/CurlHttpClient.h"
#include "support/LoopbackServer.h"

namespace {

// Two levels with the ids 1 and 2, where FreshLevels has three starting at 7, so a count or an id
// tells which configuration is in force. AWinAdvancesTheMenusLevel searches this text for the end
// of its second row, so changes to the layout here affect that test.
const char* ShippedLevels = R"({
    "Levels": [
        {"Lvl": 1, "Pack": "Colors", "Rows": 6, "Columns": 6, "GridShape": 0, "TilesAmount": 3, "Moves": 30,
         "TargetType": "Tiny", "SpawnDistribution": "Even"},
        {"Lvl": 2, "Pack": "Sweets", "Rows": 6, "Columns": 6, "GridShape": 0, "TilesAmount": 3, "Moves": 20,
         "TargetType": "Tiny", "SpawnDistribution": "Even"}
    ],
    "Targets": [{"Name": "Tiny", "Tile01": 4, "Tile02": 0, "Tile03": 0, "Tile04": 0, "Tile05": 0, "Tile06": 0}],
    "TileDistribution": [{"Name": "Even", "Tile01": 10, "Tile02": 10, "Tile03": 10, "Tile04": 10, "Tile05": 10, "Tile06": 10}]
})";

// What the loopback server hands out as a download: three levels, 7 to 9, none of which shares an
// id with the shipped ones.
const char* FreshLevels = R"({
    "Levels": [
        {"Lvl": 7, "Pack": "Food", "Rows": 7, "Columns": 7, "GridShape": 0, "TilesAmount": 4, "Moves": 20, "TargetType": "Tiny", "SpawnDistribution": "Even"},
        {"Lvl": 8, "Pack": "Food", "Rows": 7, "Columns": 7, "GridShape": 0, "TilesAmount": 4, "Moves": 20, "TargetType": "Tiny", "SpawnDistribution": "Even"},
        {"Lvl": 9, "Pack": "Food", "Rows": 7, "Columns": 7, "GridShape": 0, "TilesAmount": 4, "Moves": 20, "TargetType": "Tiny", "SpawnDistribution": "Even"}
    ],
    "Targets": [{"Name": "Tiny", "Tile01": 4, "Tile02": 0, "Tile03": 0, "Tile04": 0, "Tile05": 0, "Tile06": 0}],
    "TileDistribution": [{"Name": "Even", "Tile01": 10, "Tile02": 10, "Tile03": 10, "Tile04": 10, "Tile05": 10, "Tile06": 10}]
})";

// The whole application from its first scene, with a real network client installed.
class ApplicationTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        UseLevels(ShippedLevels);
        Platform::HttpSettings settings;
        // RunUntilLine gives a download at least 400 * 5 ms = 2 s of real time, so with a limit of
        // one second a server that never answers still fails within that wait.
        settings.TimeoutSeconds = 1.0;
        settings.ConnectTimeoutSeconds = 1.0;
        http.SetSettings(settings);
        Platform::HttpClient::Install(&http);
    }
    void TearDown() override {
        // The scene goes down while the client is still installed, and only then is the shared
        // pointer cleared. It has to be cleared, because http is a member and is destroyed with
        // the fixture.
        SceneTest::TearDown();
        Platform::HttpClient::Install(nullptr);
    }
    // Writes the saved progress directly, so it has to come before Start for the launch to find
    // it. The default lostLevel of -10 stands for no failed level. A failed assertion here leaves
    // only this helper, not the calling test.
    void SaveProgress(int level, int lostLevel = -10) {
        ASSERT_TRUE(Platform::FileStore::WriteAtomic(
            dataDir / "PlayerData", "{\"Level\": " + std::to_string(level) + ", \"LostLevel\": " +
                                        std::to_string(lostLevel) + ", \"Coins\": 100, \"MaxScore\": 0}"));
    }
    // From the loading scene; the levels address is a closed local port unless given.
    void Start(const std::string& script,
               const std::string& url = "http://127.0.0.1:" + std::to_string(LoopbackServer::ClosedPort()) +
                                        "/l") {
        // With the default address the download fails on the local machine, so tests that bring no
        // server of their own play the shipped levels.
        Launch(script, {"--scene", "loading", "--levels-url", url});
    }
    // Advances frames until the scene is active and tells whether that happened within the given
    // seconds. Scene 0 is the loading scene, 1 the menu and 2 the level.
    bool RunUntilScene(int index, double seconds) {
        return backend->RunUntil([index] { return Engine::SceneManager::ActiveSceneIndex() == index; },
                                 seconds);
    }
    // Lets the download's worker thread finish while frames go on.
    bool RunUntilLine(const std::string& line, double seconds) {
        // Splits the game time into 400 parts and sleeps after each: for 5 seconds a round is 12.5
        // ms of game time and at least 5 ms of real time. It ends early once the line is there.
        for (int i = 0; i < 400 && !HasLine(line); ++i) {
            backend->RunSeconds(seconds / 400);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return HasLine(line);
    }

    // A member and not a local of a test, so the installed client stays valid across every Restart
    // within one test.
    Platform::CurlHttpClient http;
};

TEST_F(ApplicationTest, TheLoadingBarFillsForAboutHalfASecondThenTheMenuShows) {
    // The long wait only keeps the script from ending; the test itself decides when to stop.
    Start(R"([{"wait": 600}])");
    ASSERT_TRUE(RunUntilScene(1, 10));
    // A full bar takes 0.4 s of game time (24 frames of 1/60 s) when everything is here at once.
    EXPECT_GE(Engine::Time::FrameCount(), 24u);
    // Leaves six frames, a tenth of a second, beyond the 24 of the bar for the change of scene.
    EXPECT_LE(Engine::Time::FrameCount(), 30u);
    EXPECT_TRUE(LinesInOrder({"scene 0", "scene 1"}));
}

// The bar follows the menu scene's background load: it waits while the load is under way, never
// goes back, and the menu comes on the first frames after the bar is full.
TEST_F(ApplicationTest, TheLoadingBarNeverGoesBackAndWaitsForTheMenuScene) {
    struct Case {
        int loadFrames;
        std::uint64_t maxFrames;
    };
    // With a load of 1 frame the bar's own 0.4 s sets the pace, so the limit is the 30 frames of
    // the test above. With 60 frames the load sets it, and 95 leaves 35 frames for what comes
    // before and after.
    for (const Case& c : {Case{1, 30}, Case{60, 95}}) {
        SCOPED_TRACE(c.loadFrames);
        Restart();
        Start(R"([{"wait": 600}])");
        Engine::SceneManager::SetLoadFrames(c.loadFrames);
        std::vector<float> fills;
        ASSERT_TRUE(backend->RunUntil(
            [&fills] {
                // Nothing is recorded once no loader is found, so the last entry is the bar as it
                // was last seen in the loading scene.
                if (auto* loader = Engine::FindObjectOfType<GameLoader>()) {
                    fills.push_back(loader->Fraction());
                }
                return Engine::SceneManager::ActiveSceneIndex() == 1;
            },
            10));
        EXPECT_LE(Engine::Time::FrameCount(), c.maxFrames);
        ASSERT_FALSE(fills.empty());
        EXPECT_FLOAT_EQ(fills.back(), 1.0f);
        for (std::size_t i = 1; i < fills.size(); ++i) {
            EXPECT_GE(fills[i], fills[i - 1]) << "frame " << i;
        }
        // While the menu scene is still loading the bar stays short of full.
        if (c.loadFrames > 30) {
            // By its own pace the bar would be full after 24 frames, so a value below 1 at entry
            // 30 shows that it is held back by the load, then about half done.
            EXPECT_LT(fills[30], 1.0f);
        }
    }
}

TEST_F(ApplicationTest, PlayStartsTheFirstLevelWithTheTutorial) {
    Start(
        R"([{"wait": 4}, {"button": "Play"}, {"wait": 1.5}, {"button": "Start"}, {"wait": 1.5}, {"quit": true}])");
    RunToEnd();
    // The tutorial comes because no progress was saved beforehand; AWinAdvancesTheMenusLevel saves
    // some in order to skip it.
    EXPECT_TRUE(LinesInOrder({"scene 0", "scene 1", "scene 2", "state Started", "state Tutorial"}));
    ASSERT_TRUE(launcher->NextLevel().Chosen());
    EXPECT_EQ(launcher->NextLevel().Chosen()->Id(), 1);
}

TEST_F(ApplicationTest, TheHintsToggleIsSavedWithTheSoundSettings) {
    Start(
        R"([{"wait": 4}, {"button": "Settings"}, {"button": "Hints"}, {"button": "Exit"}, {"wait": 0.5}, {"quit": true}])");
    RunToEnd();
    EXPECT_TRUE(LinesInOrder({"scene 1", "popup Settings", "saved LocalSettingsData"}));
    const std::string saved = SavedFile("LocalSettingsData");
    // Hints start switched on, so one press stores false. The music entry was not touched and
    // shows that the whole set of settings is written, not just the changed one.
    EXPECT_NE(saved.find(R"("SuperHints": false)"), std::string::npos) << saved;
    EXPECT_NE(saved.find(R"("MusicMute": false)"), std::string::npos) << saved;
    EXPECT_FALSE(Settings::LocalSettings().ShowSuperHints());
}

TEST_F(ApplicationTest, TheVibrationToggleIsSavedWithTheSoundSettings) {
    Start(
        R"([{"wait": 4}, {"button": "Settings"}, {"button": "Vibration"}, {"button": "Exit"}, {"wait": 0.5}, {"quit": true}])");
    RunToEnd();
    EXPECT_TRUE(LinesInOrder({"scene 1", "popup Settings", "saved LocalSettingsData"}));
    const std::string saved = SavedFile("LocalSettingsData");
    // As with the hints, the stored value is the on state, so one press on a setting that starts
    // on gives false.
    EXPECT_NE(saved.find(R"("Vibration": false)"), std::string::npos) << saved;
    EXPECT_NE(saved.find(R"("SoundsMute": false)"), std::string::npos) << saved;
    EXPECT_FALSE(Settings::LocalSettings().VibrationOn());
}

TEST_F(ApplicationTest, SoundTogglesAreSavedAndAppliedAtTheNextStart) {
    Start(
        R"([{"wait": 4}, {"button": "Settings"}, {"button": "Music"}, {"button": "Exit"}, {"wait": 0.5}, {"quit": true}])");
    RunToEnd();
    EXPECT_TRUE(LinesInOrder({"scene 1", "popup Settings", "saved LocalSettingsData"}));
    const std::string saved = SavedFile("LocalSettingsData");
    // Sound settings are stored the other way round, as mutes: pressing Music while it plays
    // stores true, and the untouched sounds stay at false.
    EXPECT_NE(saved.find(R"("MusicMute": true)"), std::string::npos) << saved;
    EXPECT_NE(saved.find(R"("SoundsMute": false)"), std::string::npos) << saved;

    // The next start of the application: the music player starts muted.
    Restart();
    Start(R"([{"wait": 0.5}, {"quit": true}])");
    RunToEnd();
    AudioEventHandler* handler = AudioEventHandler::Instance();
    ASSERT_TRUE(handler && handler->musicPlayer && handler->soundPlayer);
    // The mute can only come from the saved file, as this second script presses no button. The
    // sound player beside it shows that the two mutes are applied separately.
    EXPECT_TRUE(handler->musicPlayer->Mute());
    EXPECT_FALSE(handler->soundPlayer->Mute());
}

TEST_F(ApplicationTest, AWinAdvancesTheMenusLevel) {
    // A third level after the two, so the win is not the last one's.
    std::string levels = ShippedLevels;
    const std::string second = R"("Moves": 20,
         "TargetType": "Tiny", "SpawnDistribution": "Even"})";
    // The searched text has to match the second row down to its line break and indent. "Moves": 20
    // tells that row from the first, which has 30, and the new row goes in right after its closing
    // brace.
    levels.insert(levels.find(second) + second.size(),
                  R"(, {"Lvl": 3, "Pack": "Food", "Rows": 6, "Columns": 6, "GridShape": 0, "TilesAmount": 3,
                        "Moves": 20, "TargetType": "Tiny", "SpawnDistribution": "Even"})");
    UseLevels(levels);
    SaveProgress(1);  // no tutorial
    Start(
        R"([{"wait": 4}, {"button": "Play"}, {"wait": 1.5}, {"button": "Start"}, {"autoTap": 20}, {"wait": 2},
              {"button": "Home"}, {"wait": 1}, {"quit": true}])");
    RunToEnd();
    EXPECT_TRUE(LinesInOrder({"scene 2", "win", "saved PlayerData", "popup Win", "scene 1"}));
    MenuPanel* menu = Engine::FindObjectOfType<MenuPanel>();
    ASSERT_TRUE(menu && menu->levelText);
    // Saved progress of 1 made Play open the second level; the win moves it on by one, so the menu
    // now offers the third.
    EXPECT_EQ(menu->levelText->Text(), "LEVEL 3");
    // Back home from a panel the menu takes taps again: Play goes on with the next level.
    Engine::Button* play = Engine::Ui::FindButton("Play");
    ASSERT_TRUE(play);
    // Taps the middle of the button as a screen position and does not press it by name, so
    // anything left over the menu that swallows taps would make the test fail.
    const Engine::Rect area = play->Owner().GetComponent<Engine::RectTransform>()->CanvasRect();
    const Engine::Canvas* canvas = play->Owner().GetComponentInParent<Engine::Canvas>();
    backend->Tap(canvas->CanvasToScreen({area.x + area.width / 2, area.y + area.height / 2}));
    ASSERT_TRUE(backend->RunUntil([] { return Engine::SceneManager::ActiveSceneIndex() == 2; }, 2));
    EXPECT_EQ(launcher->NextLevel().Chosen()->Id(), 3);
}

TEST_F(ApplicationTest, ProgressBeyondTheLastLevelPlaysTheLostLevelOrAFallback) {
    // Progress of 5 lies beyond the two shipped levels in both cases. A lost level of 1 is played
    // again; -10 names none, and as two levels are fewer than the MinRandomLevelIndex of 10 set
    // below, the choice falls to the last one, 2.
    struct Case {
        int level;
        int lost;
        int expectedId;
        const char* warning;
    } cases[] = {
        {5, 1, 1, "All lvls were completed. Failed lvl was found. Launch failed level."},
        {5, -10, 2,
         "All lvls were completed. Launch random level."},  // too few rows for a random pick: the last
    };
    for (const auto& c : cases) {
        // Each case starts afresh, and its override and saved progress are put in place before
        // Start, so nothing chosen in the first case carries over to the second.
        Restart();
        // Only a configuration that asks for it plays a level after the last one.
        Platform::Resources::SetOverride("Entities/GeneralConfig", R"({"MinRandomLevelIndex": 10,
            "RandomLevelAfterLast": true, "Rows": {"min": 5, "max": 10}, "Columns": {"min": 5, "max": 10},
            "UniqueTilesAmount": {"min": 3, "max": 6}, "Moves": {"min": 5, "max": 99}})");
        SaveProgress(c.level, c.lost);
        Start(R"([{"wait": 4}, {"button": "Play"}, {"wait": 0.5}, {"quit": true}])");
        RunToEnd();
        ASSERT_TRUE(launcher->NextLevel().Chosen()) << lines.str();
        EXPECT_EQ(launcher->NextLevel().Chosen()->Id(), c.expectedId);
        EXPECT_TRUE(log.Sink().Contains(Platform::LogLevel::Warning, c.warning)) << c.warning;
    }
}

TEST_F(ApplicationTest, ADownloadedConfigurationIsPlayableInTheSameRun) {
    LoopbackServer server([](const LoopbackServer::Connection& connection) {
        const std::string body = FreshLevels;
        connection.Send("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                        std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
    });
    Start(R"([{"wait": 600}])", server.Url("/levels.json"));
    // Waits for the download before pressing Play; pressed earlier, it could still choose from the
    // shipped levels.
    ASSERT_TRUE(RunUntilLine("download OK", 5));
    ASSERT_TRUE(launcher->Levels().Config());
    EXPECT_EQ(launcher->Levels().Config()->Levels.size(), 3u);
    EXPECT_TRUE(log.Sink().Contains(Platform::LogLevel::Info, "Level data received: 3"));
    ASSERT_TRUE(RunUntilScene(1, 5));
    ASSERT_TRUE(Engine::Ui::ClickButton("Play"));
    ASSERT_TRUE(RunUntilScene(2, 2));
    // 7 is the first row of the downloaded text; the shipped levels would have given 1.
    EXPECT_EQ(launcher->NextLevel().Chosen()->Id(), 7);
}

// The headless clock waits for a pending answer: a download slower than the whole script in real time
// still lands before the script's Play, and at the same frame on every run.
TEST_F(ApplicationTest, ADownloadLandsAtTheSameFrameOnEveryRun) {
    LoopbackServer server([](const LoopbackServer::Connection& connection) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const std::string body = FreshLevels;
        connection.Send("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                        std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
    });
    std::vector<std::uint64_t> landed;
    std::vector<std::string> runs;
    for (int run = 0; run < 3; ++run) {
        Restart();
        // The subscription ends with each pass of the loop. If it lived on, later downloads would
        // be recorded more than once and landed would hold more than three entries.
        const ScopedSubscription finished(LevelConfigLoader::DownloadFinished, [&landed](bool downloaded) {
            if (downloaded) {
                landed.push_back(Engine::Time::FrameCount());
            }
        });
        Start(R"([{"wait": 4}, {"button": "Play"}, {"wait": 0.5}, {"quit": true}])",
              server.Url("/levels.json"));
        RunToEnd();
        EXPECT_TRUE(LinesInOrder({"scene 0", "download OK", "scene 1", "scene 2"}));
        EXPECT_TRUE(log.Sink().Contains(Platform::LogLevel::Info, "Level data received: 3"));
        ASSERT_TRUE(launcher->NextLevel().Chosen());
        EXPECT_EQ(launcher->NextLevel().Chosen()->Id(), 7);
        runs.push_back(lines.str());
    }
    ASSERT_EQ(landed.size(), 3u);
    EXPECT_EQ(landed[1], landed[0]);
    EXPECT_EQ(landed[2], landed[0]);
    // Compares everything the runs printed, so a shift in any line shows, not only one in the
    // frame of the download.
    EXPECT_EQ(runs[1], runs[0]);
    EXPECT_EQ(runs[2], runs[0]);
}

// A build that names no levels address fetches nothing, says so in one plain line, and plays the
// shipped levels.
TEST_F(ApplicationTest, WithoutALevelsAddressTheShippedLevelsPlay) {
    launcher->Levels().SetUrl("");
    // Launches directly because Start always passes a --levels-url option.
    Launch(R"([{"wait": 4}, {"button": "Play"}, {"wait": 0.5}, {"quit": true}])", {"--scene", "loading"});
    RunToEnd();
    EXPECT_TRUE(LinesInOrder({"scene 0", "download FAILED", "scene 1", "scene 2"}));
    EXPECT_TRUE(log.Sink().Contains(Platform::LogLevel::Info,
                                    "No levels address is set; the shipped levels are played"));
    EXPECT_FALSE(log.Sink().Contains(Platform::LogLevel::Info, "Downloading started..."));
    // Having no address is an ordinary way to build the game, so nothing in the whole run may be
    // logged as a warning or an error.
    for (const auto& line : log.Sink().Lines()) {
        EXPECT_EQ(line.Level, Platform::LogLevel::Info) << line.Text;
    }
    // No request may be left waiting in the client either.
    EXPECT_EQ(http.PendingCount(), 0u);
    ASSERT_TRUE(launcher->NextLevel().Chosen());
    EXPECT_EQ(launcher->NextLevel().Chosen()->Id(), 1);
}

TEST_F(ApplicationTest, AnErrorStatusOrATimeOutKeepsTheShippedLevels) {
    struct Case {
        const char* name;
        bool hold;
    } cases[] = {{"error status", false}, {"time-out", true}};
    for (const auto& c : cases) {
        Restart();
        const bool hold = c.hold;
        LoopbackServer server([hold](const LoopbackServer::Connection& connection) {
            if (hold) {
                connection.HoldOpen();  // never answers
                return;
            }
            // The exchange itself completes, with an empty body, so this case checks that the
            // status alone is enough to refuse the answer.
            connection.Send(
                "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        });
        Start(R"([{"wait": 600}])", server.Url("/levels.json"));
        // The menu does not wait for the download.
        ASSERT_TRUE(RunUntilScene(1, 5)) << c.name;
        ASSERT_TRUE(RunUntilLine("download FAILED", 5)) << c.name;
        ASSERT_TRUE(launcher->Levels().Config());
        // Two is the number of shipped levels, still in force after the failure.
        EXPECT_EQ(launcher->Levels().Config()->Levels.size(), 2u) << c.name;
    }
}

TEST_F(ApplicationTest, ALargeDownloadIsReadInTheBackgroundAndPutInForce) {
    // Larger than the loader reads at once: it goes to the task runner, threaded as in the game, or
    // stepped a slice per frame as in a build without threads. The menu does not wait for it.
    std::string body = R"({"Levels": [)";
    // The rows carry the numbers 101 to 900, so the count and the number of the last level
    // together show that the text was read to its end.
    const int count = 800;
    for (int i = 1; i <= count; ++i) {
        body +=
            (i > 1 ? ",\n" : "") + std::string(R"({"Lvl": )") + std::to_string(100 + i) +
            R"(, "Pack": "Food", "Rows": 7, "Columns": 7, "GridShape": 0, "TilesAmount": 4, "Moves": 20, )"
            R"("TargetType": "Tiny", "SpawnDistribution": "Even"})";
    }
    body +=
        R"(], "Targets": [{"Name": "Tiny", "Tile01": 4}], "TileDistribution": [{"Name": "Even", "Tile01": 10}]})";
    // If the threshold ever grew past this body, the loader would read it at once and the test
    // would pass without using the task runner.
    ASSERT_GT(body.size(), LevelConfigLoader::BackgroundReadBytes);
    for (const auto mode : {Platform::TaskRunner::Mode::Threaded, Platform::TaskRunner::Mode::Stepped}) {
        Restart();
        Platform::TaskRunner tasks(mode);
        tasks.StepBudgetSeconds = 0;  // stepped: one slice per frame
        // Installed before Start, so the loader finds this runner when the answer arrives.
        Platform::TaskRunner::Install(&tasks);
        LoopbackServer server([&body](const LoopbackServer::Connection& connection) {
            connection.Send("HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) +
                            "\r\nConnection: close\r\n\r\n" + body);
        });
        Start(R"([{"wait": 600}])", server.Url("/levels.json"));
        const bool arrived = RunUntilLine("download OK", 10);
        // Taken out before the assertion below, which may leave the test at once: the runner is a
        // local, and the shared pointer must not outlast it.
        Platform::TaskRunner::Install(nullptr);
        ASSERT_TRUE(arrived) << lines.str();
        ASSERT_TRUE(launcher->Levels().Config());
        EXPECT_EQ(launcher->Levels().Config()->Levels.size(), static_cast<size_t>(count));
        EXPECT_EQ(launcher->Levels().Config()->Levels.back()->Lvl, 100 + count);
        EXPECT_TRUE(log.Sink().Contains(Platform::LogLevel::Info, "Level data received: 800"));
        Engine::Reset();  // nothing of this run may outlive its runner
    }
}

}  // namespace

namespace {

// Without its limits or its levels the game does not start: a clear reason and a failing status, no
// scene, no level and nothing saved (a level without cells or moves would be won at once).
TEST_F(ApplicationTest, AMissingOrDamagedRequiredAssetStopsTheStart) {
    // The reason is only the start of the expected message, so "LevelsConfig: not JSON: " can stop
    // short of the detail that follows it.
    struct Case {
        const char* resource;
        std::string text;
        const char* reason;
    };
    const Case cases[] = {
        {"Entities/GeneralConfig", "{\"Rows\": ", "Entities/GeneralConfig: it is missing or not valid JSON"},
        {"Entities/GeneralConfig", "[]", "Entities/GeneralConfig: it is not a JSON object"},
        {"Entities/GeneralConfig", R"({"Rows": {"min": 5, "max": 10}, "Columns": {"min": 5}})",
         "Entities/GeneralConfig: it lacks the range Columns, UniqueTilesAmount, Moves (min and max)"},
        {"LevelsConfig", "", "LevelsConfig: not JSON: "},
        {"LevelsConfig", R"({"Levels": []})", "LevelsConfig: it has no levels"},
        {"LevelsConfig", R"({"Levels": [0, 1]})", "LevelsConfig: it has no usable level rows"},
        {"LevelsConfig", R"({"Levels": [{"Lvl": 1, "Moves": 20}]})",
         "LevelsConfig: Levels[0] (Level 1) lacks Rows, Columns, TilesAmount, TargetType, SpawnDistribution"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.text);
        Restart();
        // Good levels go in first and the override then damages one resource, so a case about
        // Entities/GeneralConfig cannot be refused because of its levels.
        UseLevels(ShippedLevels);
        Platform::Resources::SetOverride(test.resource, test.text);
        const auto options = LaunchOptions::Parse(
            {"--headless", "--seed", "11", "--scene", "loading", "--levels-url", "http://x/"}, nullptr);
        ASSERT_TRUE(options);
        bool ran = false;
        // Calls the launcher itself and not the fixture's Launch, because the returned status and
        // whether the callback ran are what is being tested.
        const int status = launcher->Run(
            *options,
            [&ran] {
                // The callback would return 0, so a failing status can only come from the launcher
                // refusing to start.
                ran = true;
                return 0;
            },
            lines);
        EXPECT_NE(status, 0);
        EXPECT_FALSE(ran);
        const auto& logged = log.Sink().Lines();
        ASSERT_FALSE(logged.empty());
        // The refusal has to be the last thing logged: a start that went on regardless would add
        // lines after it.
        EXPECT_EQ(logged.back().Level, Platform::LogLevel::Error);
        const std::string start = "The game's configuration is missing or damaged, so it does not start: ";
        EXPECT_EQ(logged.back().Text.rfind(start + test.reason, 0), 0u) << logged.back().Text;
        // An index of -1 means that no scene was ever made active.
        EXPECT_EQ(Engine::SceneManager::ActiveSceneIndex(), -1);
        EXPECT_FALSE(launcher->NextLevel().Chosen());
        EXPECT_FALSE(Platform::FileStore::Exists(dataDir / "PlayerData"));
        // Removes the damaged text so that it does not reach the next case.
        Platform::Resources::ClearOverrides();
    }
}

}  // namespace
