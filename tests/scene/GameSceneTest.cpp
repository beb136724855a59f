#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iostream>
#include <sstream>

#include "BoardTokens.h"
#include "SceneFixture.h"
#include "app/BoardWatch.h"
#include "game/audio/Haptics.h"
#include "game/board/BoardSettle.h"
#include "game/presentation/BlastEffects.h"
#include "game/presentation/BoardBackdrop.h"
#include "game/presentation/BoardTileView.h"
#include "game/presentation/IdleHint.h"
#include "game/presentation/SuperHints.h"
#include "game/presentation/TapSelectionFeedback.h"
#include "game/presentation/TileTapView.h"
#include "game/rules/TutorialHand.h"
#include "game/rules/TutorialHandler.h"
#include "game/screens/ObjectiveView.h"
#include "game/screens/PauseDialog.h"
#include "game/screens/ScoreView.h"
#include "game/screens/TargetPreviewPanel.h"
#include "game/screens/ToggleButton.h"
#include "game/screens/WinPanel.h"
#include "logic/board/GridModel.h"
#include "logic/board/MatchFinder.h"
#include "logic/core/GameEvents.h"
#include "logic/core/GameInfo.h"
#include "logic/core/ObjectiveModel.h"
#include "logic/core/RefereeModel.h"
#include "logic/core/RunContext.h"
#include "logic/core/Settings.h"
#include "logic/core/TutorialGate.h"
#include "logic/levels/Level.h"
#include "logic/persistence/LocalSettings.h"
#include "platform/engine/Application.h"
#include "platform/engine/Button.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Time.h"
#include "platform/engine/Ui.h"

namespace {

// Two small levels: the first is won by collecting a few tiles, the second cannot be won in its moves.
const char* Levels = R"({
    "Levels": [
        {"Lvl": 1, "Pack": "Colors", "Rows": 6, "Columns": 6, "GridShape": 0, "TilesAmount": 3, "Moves": 30,
         "TargetType": "Tiny", "SpawnDistribution": "Even"},
        {"Lvl": 2, "Pack": "Colors", "Rows": 6, "Columns": 6, "GridShape": 0, "TilesAmount": 3, "Moves": 5,
         "TargetType": "Huge", "SpawnDistribution": "Even"}
    ],
    "Targets": [
        {"Name": "Tiny", "Tile01": 4, "Tile02": 0, "Tile03": 0, "Tile04": 0, "Tile05": 0, "Tile06": 0},
        {"Name": "Huge", "Tile01": 500, "Tile02": 500, "Tile03": 500, "Tile04": 0, "Tile05": 0, "Tile06": 0}
    ],
    "TileDistribution": [
        {"Name": "Even", "Tile01": 10, "Tile02": 10, "Tile03": 10, "Tile04": 10, "Tile05": 10, "Tile06": 10}
    ]
})";

TutorialHandler* Tutorial() {
    return Engine::FindObjectOfType<TutorialHandler>();
}

class GameSceneTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        UseLevels(Levels);
    }
    // Progress as if `level` levels were won already (no tutorial after the first).
    void SaveProgress(int level) {
        ASSERT_TRUE(Platform::FileStore::WriteAtomic(
            dataDir / "PlayerData",
            R"({"Level": )" + std::to_string(level) + R"(, "LostLevel": -10, "Coins": 100, "MaxScore": 0})"));
    }
    // Starts play (Start pressed on the preview) and waits until taps are taken; the script then waits.
    void StartPlay(std::vector<std::string> arguments = {}) {
        Launch(R"([{"wait": 1.0}, {"button": "Start"}, {"wait": 600}])", std::move(arguments));
        ASSERT_TRUE(
            backend->RunUntil([] { return SceneRun().Info.GameState->Value() == GameStates::Started; }, 5));
    }
    // The same on a board given as cell tokens.
    void StartPlayOn(const std::vector<std::string>& rows) {
        std::string error;
        auto preset = Scenario::ParseBoard(rows, &error);
        ASSERT_TRUE(preset) << error;
        GameScene::SetPresetBoard(std::make_shared<MatchCore::PresetBoard>(*preset));
        StartPlay();
    }
    void TapCell(int row, int column) {
        const Platform::Vec3 p = SceneRun().Geometry.GetTilePosition(row, column);
        ASSERT_TRUE(backend->TapWorld({p.x, p.y, 0}));
        backend->Step(2);
    }
    // A cell whose tile the tutorial's step on show does not take.
    static std::pair<int, int> UnlitCell() {
        for (int row = 0; row < SceneRun().Container.Model->Rows(); ++row) {
            for (int column = 0; column < SceneRun().Container.Model->Columns(); ++column) {
                if (SceneRun().Container.Model->Tiles(row, column) && !SceneRun().Gate.Accepts(row, column)) {
                    return {row, column};
                }
            }
        }
        ADD_FAILURE() << "every tile is lit";
        return {0, 0};
    }
    // Taps the hand's tile at every step until the tutorial hands play back.
    void FollowTheTutorial() {
        for (int step = 0; step < 8 && SceneRun().Info.GameState->Value() != GameStates::Started; ++step) {
            ASSERT_TRUE(backend->RunUntil(
                [] {
                    return SceneRun().Gate.tile != nullptr ||
                           SceneRun().Info.GameState->Value() == GameStates::Started;
                },
                5));
            if (SceneRun().Gate.tile) {
                TapCell(SceneRun().Gate.tile->Row(), SceneRun().Gate.tile->Column());
            }
        }
        ASSERT_TRUE(
            backend->RunUntil([] { return SceneRun().Info.GameState->Value() == GameStates::Started; }, 5));
    }
};

TEST_F(GameSceneTest, ATapSkipsTheFinaleToTheScoreOfWatchingItAndTheWinItsSaveAndReportStayAsTheyWere) {
    struct Run {
        std::vector<std::string> lines;
        int score = 0;
        std::string saved;
        std::vector<std::string> analytics;
    };
    auto play = [this](const std::string& script) {
        Restart();
        UseLevels(Levels);
        analytics.clear();
        std::filesystem::remove(dataDir / "PlayerData");  // the first level each time
        Launch(script);
        RunToEnd();
        Run run;
        std::istringstream in(lines.str());
        for (std::string line; std::getline(in, line);) {
            run.lines.push_back(line);
        }
        run.score = SceneRun().Info.Score->Value();
        run.saved = SavedFile("PlayerData");
        run.analytics = analytics;
        return run;
    };
    auto count = [](const Run& run, const std::string& prefix) {
        return std::count_if(run.lines.begin(), run.lines.end(),
                             [&prefix](const std::string& line) { return line.rfind(prefix, 0) == 0; });
    };
    auto indexOf = [](const Run& run, const std::string& line) {
        return std::find(run.lines.begin(), run.lines.end(), line) - run.lines.begin();
    };
    auto firstFinale = [](const Run& run) {
        return std::find_if(run.lines.begin(), run.lines.end(),
                            [](const std::string& line) { return line.rfind("finale ", 0) == 0; }) -
               run.lines.begin();
    };
    const Run watched =
        play(R"([{"wait": 1.0}, {"button": "Start"}, {"autoPlay": 30}, {"wait": 20}, {"quit": true}])");
    const Run skipped = play(R"([{"wait": 1.0}, {"button": "Start"}, {"autoPlay": 30}, {"wait": 0.65},
                                  {"tapCell": [0, 0]}, {"wait": 3}, {"quit": true}])");
    for (const Run* run : {&watched, &skipped}) {
        const auto win = indexOf(*run, "win");
        const auto saved = indexOf(*run, "saved PlayerData");
        const auto panel = indexOf(*run, "popup Win");
        ASSERT_LT(panel, static_cast<std::ptrdiff_t>(run->lines.size())) << lines.str();
        // Saved at the win, before the first rocket; the panel opens after the last.
        EXPECT_LT(win, saved);
        EXPECT_LT(saved, firstFinale(*run));
        for (std::ptrdiff_t i = panel; i < static_cast<std::ptrdiff_t>(run->lines.size()); ++i) {
            EXPECT_NE(run->lines[static_cast<size_t>(i)].rfind("finale ", 0), 0u) << i;
        }
        EXPECT_EQ(run->analytics, (std::vector<std::string>{"level_complete_0"}));
    }
    // The same play up to the saved win.
    const auto saved = indexOf(watched, "saved PlayerData");
    EXPECT_EQ(std::vector<std::string>(watched.lines.begin(), watched.lines.begin() + saved + 1),
              std::vector<std::string>(skipped.lines.begin(), skipped.lines.begin() + saved + 1));
    // Every move left fired when watched, one before the tap when skipped; the same end either way.
    EXPECT_GE(count(watched, "finale "), 2);
    EXPECT_EQ(count(skipped, "finale "), 1);
    EXPECT_EQ(skipped.score, watched.score);
    EXPECT_EQ(skipped.saved, watched.saved);
    EXPECT_EQ(SceneRun().Info.Moves->Value(), 0);
}

TEST_F(GameSceneTest, ALevelWonByScriptedTapsSavesTheNextLevelAndReportsIt) {
    Launch(R"([{"wait": 1.0}, {"button": "Start"}, {"autoTap": 30}, {"wait": 2.0}, {"quit": true}])");
    RunToEnd();
    EXPECT_TRUE(LinesInOrder({"state Started", "win", "saved PlayerData", "state Paused", "popup Win"}));
    EXPECT_FALSE(HasLine("lose"));
    EXPECT_EQ(analytics, (std::vector<std::string>{"level_complete_0"}));
    EXPECT_NE(SavedFile("PlayerData").find(R"("Level": 1)"), std::string::npos) << SavedFile("PlayerData");
    // The next level is selected for the Next button.
    ASSERT_TRUE(launcher->NextLevel().Chosen());
    EXPECT_EQ(launcher->NextLevel().Chosen()->Id(), 2);
}

TEST_F(GameSceneTest, AWonLevelEndsWithTheLongestBuzzAndNoneWhenVibrationIsOff) {
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "on" : "off");
        Restart();
        UseLevels(Levels);
        std::filesystem::remove(dataDir / "PlayerData");
        Settings::LocalSettings().SetVibration(on);
        Launch(R"([{"wait": 1.0}, {"button": "Start"}, {"autoTap": 30}, {"wait": 2.0}, {"quit": true}])");
        RunToEnd();
        ASSERT_TRUE(HasLine("win")) << lines.str();
        const std::vector<int>& buzzes = backend->Vibrations();
        EXPECT_EQ(std::count(buzzes.begin(), buzzes.end(), Haptics::WinMilliseconds), on ? 1 : 0);
        EXPECT_EQ(buzzes.empty(), !on);
    }
    Settings::LocalSettings().SetVibration(true);
}

TEST_F(GameSceneTest, WithBoardChecksEveryMoveIsCheckedOnceItHasPlayedOut) {
    SaveProgress(1);
    Launch(R"([{"wait": 1.0}, {"button": "Start"}, {"autoTap": 5}, {"wait": 3.0}, {"quit": true}])",
           {"--check-board"});
    RunToEnd();
    ASSERT_TRUE(BoardWatch::Instance());
    EXPECT_EQ(BoardWatch::Instance()->Checks(), 5u);  // the last one after the level ended
    EXPECT_EQ(BoardWatch::Instance()->Faults(), 0u);
    EXPECT_TRUE(LinesInOrder({"moves 0", "lose"}));
    for (const auto& line : Lines()) {
        EXPECT_NE(line.rfind("board-check", 0), 0u) << line;
    }
}

TEST_F(GameSceneTest, ALevelLostByRunningOutOfMovesSavesItsId) {
    SaveProgress(1);
    Launch(R"([{"wait": 1.0}, {"button": "Start"}, {"autoTap": 5}, {"wait": 3.0}, {"quit": true}])");
    RunToEnd();
    EXPECT_TRUE(
        LinesInOrder({"moves 5", "state Started", "moves 0", "lose", "saved PlayerData", "popup Lose"}));
    EXPECT_FALSE(HasLine("win"));
    EXPECT_TRUE(analytics.empty());
    const std::string saved = SavedFile("PlayerData");
    EXPECT_NE(saved.find(R"("LostLevel": 2)"), std::string::npos) << saved;
    EXPECT_NE(saved.find(R"("Level": 1)"), std::string::npos) << saved;
}

TEST_F(GameSceneTest, TheTutorialPointsAtTheLargestGroupAndAcceptsOnlyItsTiles) {
    // The first level of the player's progress, with objectives the two taps cannot meet.
    Launch(R"([{"wait": 1.0}, {"button": "Start"}, {"wait": 600}])", {"--level-id", "2"});
    ASSERT_TRUE(backend->RunUntil([] { return SceneRun().Gate.tile != nullptr; }, 5));
    EXPECT_EQ(SceneRun().Info.GameState->Value(), GameStates::Tutorial);

    auto groups = SceneRun().Container.MatchFinder->FindAll(2);
    const auto largest = std::max_element(groups.begin(), groups.end(),
                                          [](const auto& a, const auto& b) { return a.Count() < b.Count(); });
    const auto shown = SceneRun().Gate.tile;
    EXPECT_EQ(shown->Row(), largest->Center()->Row());
    EXPECT_EQ(shown->Column(), largest->Center()->Column());

    // A tile outside the group is refused; the shown one is taken and costs a move.
    const int moves = SceneRun().Info.Moves->Value();
    const auto [otherRow, otherColumn] = UnlitCell();
    TapCell(otherRow, otherColumn);
    EXPECT_EQ(SceneRun().Info.Moves->Value(), moves);
    TapCell(shown->Row(), shown->Column());
    EXPECT_EQ(SceneRun().Info.Moves->Value(), moves - 1);
    EXPECT_EQ(Tutorial()->Times(), 1);

    ASSERT_NO_FATAL_FAILURE(FollowTheTutorial());
    EXPECT_FALSE(SceneRun().Gate.isActive);
    EXPECT_EQ(Tutorial()->Times(), 2);
}

TEST_F(GameSceneTest, PauseAndContinue) {
    SaveProgress(1);
    Launch(R"([{"wait": 1.0}, {"button": "Start"}, {"wait": 1.0}, {"button": "Pause"}, {"wait": 0.5},
               {"button": "Continue"}, {"wait": 0.5}, {"quit": true}])");
    RunToEnd();
    EXPECT_TRUE(LinesInOrder({"state Started", "state Paused", "popup Pause", "state Started"}));
    EXPECT_EQ(SceneRun().Info.GameState->Value(), GameStates::Started);
}

// Taps on the screen over the centre of the named button, through the real input path.
void TapButton(Engine::HeadlessBackend& backend, const std::string& name) {
    Engine::Button* button = Engine::Ui::FindButton(name);
    ASSERT_NE(button, nullptr) << name;
    const auto* rect = button->Owner().GetComponent<Engine::RectTransform>();
    const auto* canvas = button->Owner().GetComponentInParent<Engine::Canvas>();
    ASSERT_TRUE(rect && canvas);
    const Engine::Rect area = rect->CanvasRect();
    backend.Tap(canvas->CanvasToScreen({area.x + area.width * 0.5f, area.y + area.height * 0.5f}));
    backend.Step(2);
}

bool PreviewIsUp() {
    auto* preview = Engine::FindObjectOfType<TargetPreviewPanel>();
    return preview && preview->Owner().ActiveInHierarchy();
}

TEST_F(GameSceneTest, APauseOverTheTargetPreviewGoesBackToThePreviewAndOnlyStartStartsPlay) {
    // Closed by Escape, by Continue and by the close button: each time the preview is back, as it was.
    for (const char* close : {"Escape", "Continue", "Close"}) {
        SCOPED_TRACE(close);
        Restart();
        SaveProgress(1);
        Launch(R"([{"wait": 600}])", {"--level-id", "2"});
        int selected = 0;
        ScopedSubscription taps(*SceneRun().Events.TileSelected, [&selected](TileView*) { ++selected; });
        backend->RunSeconds(1.0);
        ASSERT_TRUE(PreviewIsUp());
        EXPECT_EQ(SceneRun().Info.GameState->Value(), GameStates::Preparing);
        backend->PressKey(Engine::Key::Escape);
        backend->Step(2);
        EXPECT_EQ(SceneRun().Info.GameState->Value(), GameStates::Paused);
        if (std::string(close) == "Escape") {
            backend->PressKey(Engine::Key::Escape);
            backend->Step(2);
        } else {
            ASSERT_NO_FATAL_FAILURE(TapButton(*backend, close));
        }
        EXPECT_EQ(SceneRun().Info.GameState->Value(), GameStates::Preparing);
        ASSERT_TRUE(PreviewIsUp());

        // Taps on every cell under the preview reach no tile and spend nothing.
        for (int row = 0; row < SceneRun().Container.Model->Rows(); ++row) {
            for (int column = 0; column < SceneRun().Container.Model->Columns(); ++column) {
                TapCell(row, column);
            }
        }
        EXPECT_EQ(selected, 0);
        EXPECT_EQ(SceneRun().Info.Moves->Value(), 5);

        // Start slides the preview out, and only then does play start; its own tap reaches no tile.
        ASSERT_NO_FATAL_FAILURE(TapButton(*backend, "Start"));
        EXPECT_EQ(SceneRun().Info.GameState->Value(), GameStates::Preparing);
        ASSERT_TRUE(
            backend->RunUntil([] { return SceneRun().Info.GameState->Value() == GameStates::Started; }, 2));
        EXPECT_FALSE(PreviewIsUp());
        EXPECT_EQ(selected, 0);
    }
}

TEST_F(GameSceneTest, APauseWhileThePreviewSlidesOutStartsPlayWhenTheDialogCloses) {
    SaveProgress(1);
    Launch(R"([{"wait": 600}])", {"--level-id", "2"});
    backend->RunSeconds(1.0);
    ASSERT_NO_FATAL_FAILURE(TapButton(*backend, "Start"));
    backend->RunSeconds(0.3);
    backend->PressKey(Engine::Key::Escape);
    backend->Step(2);
    backend->RunSeconds(1.5);  // the slide-out ends under the dialog
    EXPECT_FALSE(PreviewIsUp());
    EXPECT_EQ(SceneRun().Info.GameState->Value(), GameStates::Paused);
    ASSERT_NO_FATAL_FAILURE(TapButton(*backend, "Continue"));
    EXPECT_EQ(SceneRun().Info.GameState->Value(), GameStates::Started);
}

TEST_F(GameSceneTest, APanelThatIsUpTakesTheTouchesOnTheBoardBeneathIt) {
    // Whatever the game state says, a tile under the preview or under the pause dialog is not tapped;
    // once the panel has gone, the same tap is a move.
    SaveProgress(1);
    ASSERT_NO_FATAL_FAILURE(StartPlayOn(
        {"0 1 2 0 1 2", "1 2 0 1 2 0", "2 0 1 1 0 1", "0 1 2 0 1 2", "1 2 0 1 2 0", "2 0 1 2 0 1"}));
    int selected = 0;
    ScopedSubscription taps(*SceneRun().Events.TileSelected, [&selected](TileView*) { ++selected; });

    auto* preview = Engine::FindObjectOfType<TargetPreviewPanel>(true);
    ASSERT_NE(preview, nullptr);
    preview->Owner().SetActive(true);
    preview->panel->AnchoredPosition = {0, 0};
    backend->Step(2);
    TapCell(2, 2);
    EXPECT_EQ(selected, 0);
    preview->Owner().SetActive(false);

    ASSERT_TRUE(Engine::Ui::ClickButton("Pause"));
    SceneRun().Info.GameState->SetValue(GameStates::Started);
    backend->Step(2);
    TapCell(4, 5);  // a cell near the board's corner under the dialog, clear of its buttons
    backend->Step(2);
    EXPECT_EQ(selected, 0);
    EXPECT_EQ(SceneRun().Info.Moves->Value(), 5);

    ASSERT_TRUE(Engine::Ui::ClickButton("Continue"));
    TapCell(2, 2);
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(SceneRun().Info.Moves->Value(), 4);
}

TEST_F(GameSceneTest, RReloadsTheSceneWithTheSameLevel) {
    SaveProgress(1);
    Launch(R"([{"wait": 1.0}, {"button": "Start"}, {"wait": 1.0}, {"autoTap": 1}, {"wait": 1.0}, {"key": "R"},
               {"wait": 1.0}, {"quit": true}])");
    const Level* before = nullptr;
    backend->RunUntil(
        [&] {
            before = launcher->NextLevel().Chosen().get();
            return true;
        },
        1);
    RunToEnd();
    EXPECT_TRUE(LinesInOrder({"moves 5", "moves 4", "moves 5"}));  // the level's moves again after R
    EXPECT_EQ(launcher->NextLevel().Chosen().get(), before);
    EXPECT_EQ(SceneRun().Info.Score->Value(), 0);
}

TEST_F(GameSceneTest, ATapOnARemovedTilesViewDuringTheExplosivePauseDoesNothing) {
    SaveProgress(1);
    ASSERT_NO_FATAL_FAILURE(StartPlayOn(
        {"0 1 2 0 1 2", "1 2 0 1 2 0", "2 2H 1 2 0 1", "0 1 2 0 1 2", "1 2 0 1 2 0", "2 0 1 2 0 1"}));
    backend->RunSeconds(1.0);
    const int moves = SceneRun().Info.Moves->Value();
    TapCell(2, 1);  // the rocket clears row 2
    EXPECT_EQ(SceneRun().Info.Moves->Value(), moves - 1);
    ASSERT_FALSE(SceneRun().Container.Model->Tiles(2, 3));
    TapCell(2, 3);  // its view still shows during the pause
    TapCell(2, 4);
    EXPECT_EQ(SceneRun().Info.Moves->Value(), moves - 1);
}

TEST_F(GameSceneTest, AReloadDuringATutorialStepStartsTheTutorialAfresh) {
    Launch(R"([{"wait": 1.0}, {"button": "Start"}, {"wait": 600}])", {"--level-id", "2"});
    ASSERT_TRUE(backend->RunUntil([] { return SceneRun().Gate.tile != nullptr; }, 5));
    const auto oldTile = SceneRun().Gate.tile;
    backend->PressKey(Engine::Key::R);
    backend->Step(2);
    // The new scene starts with a closed gate, so its own preview and tutorial run normally.
    EXPECT_FALSE(SceneRun().Gate.isActive);
    EXPECT_EQ(SceneRun().Info.GameState->Value(), GameStates::Preparing);
    ASSERT_TRUE(Engine::Ui::ClickButton("Start"));
    ASSERT_TRUE(backend->RunUntil(
        [&] { return SceneRun().Gate.tile != nullptr && SceneRun().Gate.tile != oldTile; }, 5));
    const int moves = SceneRun().Info.Moves->Value();
    TapCell(SceneRun().Gate.tile->Row(), SceneRun().Gate.tile->Column());
    EXPECT_EQ(SceneRun().Info.Moves->Value(), moves - 1);
}

TEST_F(GameSceneTest, TheTutorialLightsTheLargestGroupOfATileIdTheObjectivesNeed) {
    // The level collects 0s only: the four 0s in column 1 are lit, not the seven 2s at the top.
    ASSERT_NO_FATAL_FAILURE(StartPlayOn(
        {"2 2 2 2 1 0", "2 2 2 1 0 1", "1 0 1 0 1 0", "0 0 1 0 1 0", "1 0 1 0 1 0", "0 1 0 1 0 1"}));
    ASSERT_TRUE(backend->RunUntil([] { return SceneRun().Gate.tile != nullptr; }, 5));
    const auto lit = Tutorial()->Spotlit();
    ASSERT_EQ(lit.size(), 4u);
    for (const auto& tile : lit) {
        EXPECT_EQ(tile->Id(), 0);
        EXPECT_EQ(tile->Column() == 1 || (tile->Row() == 3 && tile->Column() == 0), true);
    }
}

TEST_F(GameSceneTest, PausingDuringTheTutorialResumesItWhereItWas) {
    Launch(R"([{"wait": 1.0}, {"button": "Start"}, {"wait": 600}])", {"--level-id", "2"});
    ASSERT_TRUE(backend->RunUntil([] { return SceneRun().Gate.tile != nullptr; }, 5));
    const auto shown = SceneRun().Gate.tile;
    const int moves = SceneRun().Info.Moves->Value();

    ASSERT_TRUE(Engine::Ui::ClickButton("Pause"));
    backend->RunSeconds(1.5);  // the tutorial holds still under the dialog
    EXPECT_EQ(SceneRun().Info.GameState->Value(), GameStates::Paused);
    EXPECT_EQ(SceneRun().Gate.tile, shown);
    ASSERT_TRUE(Engine::Ui::ClickButton("Continue"));
    backend->Step(2);

    // Back in the tutorial: the board is still dimmed round the group, only the hand's tile is taken.
    EXPECT_EQ(SceneRun().Info.GameState->Value(), GameStates::Tutorial);
    ASSERT_NE(Tutorial(), nullptr);
    EXPECT_TRUE(Tutorial()->fader->ActiveSelf());
    EXPECT_FALSE(Tutorial()->Spotlit().empty());
    const auto [otherRow, otherColumn] = UnlitCell();
    TapCell(otherRow, otherColumn);
    EXPECT_EQ(SceneRun().Info.Moves->Value(), moves);
    TapCell(shown->Row(), shown->Column());
    EXPECT_EQ(SceneRun().Info.Moves->Value(), moves - 1);
    EXPECT_EQ(Tutorial()->Times(), 1);

    // The rest of the tutorial ends it as usual.
    ASSERT_NO_FATAL_FAILURE(FollowTheTutorial());
    EXPECT_FALSE(Tutorial()->fader->ActiveSelf());
    EXPECT_TRUE(
        LinesInOrder({"state Tutorial", "state Paused", "popup Pause", "state Tutorial", "state Started"}));
}

TEST_F(GameSceneTest, APauseBeforeTheTutorialTakesOverLetsItStartAfterwards) {
    ASSERT_NO_FATAL_FAILURE(StartPlay({"--level-id", "2"}));
    ASSERT_TRUE(Engine::Ui::ClickButton("Pause"));
    backend->RunSeconds(1.5);
    EXPECT_EQ(SceneRun().Info.GameState->Value(), GameStates::Paused);
    EXPECT_FALSE(SceneRun().Gate.isActive);
    ASSERT_TRUE(Engine::Ui::ClickButton("Continue"));
    ASSERT_TRUE(backend->RunUntil([] { return SceneRun().Gate.tile != nullptr; }, 5));
    EXPECT_EQ(SceneRun().Info.GameState->Value(), GameStates::Tutorial);
}

// Every switched-on view that is not on its way out rests on its tile's cell.
::testing::AssertionResult BoardAtRest() {
    for (BoardTileView* view : Engine::FindObjectsOfType<BoardTileView>()) {
        const auto& tile = view->TileData();
        if (!tile || view->IsFlying() ||
            SceneRun().Container.Model->Tiles(tile->Row(), tile->Column()) != tile) {
            continue;
        }
        const Platform::Vec3 cell = SceneRun().Geometry.GetTilePosition(tile->Row(), tile->Column());
        if ((view->Owner().Position() - cell).SqrMagnitude() > 1e-6f) {
            return ::testing::AssertionFailure()
                   << "the view of (" << tile->Row() << ", " << tile->Column() << ") is still moving";
        }
    }
    return ::testing::AssertionSuccess();
}

TEST_F(GameSceneTest, EachTutorialStepIsShownOnTheSettledBoardWithTheFingertipOnItsTile) {
    // Whenever the first tap comes in the step loop's half-second period, the next step waits for
    // the refill to land, and the hand points where the gate accepts the tap.
    for (const double delay : {0.0, 0.1, 0.2, 0.3, 0.4}) {
        SCOPED_TRACE(testing::Message() << "first tap " << delay << " s after the step showed");
        Restart();
        Launch(R"([{"wait": 1.0}, {"button": "Start"}, {"wait": 600}])", {"--level-id", "2"});
        ASSERT_TRUE(backend->RunUntil([] { return SceneRun().Gate.tile != nullptr; }, 5));
        auto* hand = Engine::FindObjectOfType<TutorialHand>();
        ASSERT_NE(hand, nullptr);
        // Every step, the steps on a super element a move made included.
        for (int step = 0; SceneRun().Info.GameState->Value() == GameStates::Tutorial; ++step) {
            ASSERT_LT(step, 4);
            const auto tile = SceneRun().Gate.tile;
            const Platform::Vec3 cell = SceneRun().Geometry.GetTilePosition(tile->Row(), tile->Column());
            EXPECT_TRUE(BoardAtRest());
            EXPECT_LT((hand->Fingertip() - cell).SqrMagnitude(), 1e-6f);
            backend->RunSeconds(step == 0 ? delay : 0.25);
            // A tap where the fingertip is (the hand is mid-stroke now) on the cell it rests on.
            const int moves = SceneRun().Info.Moves->Value();
            ASSERT_TRUE(backend->TapWorld(cell));
            backend->Step(2);
            EXPECT_EQ(SceneRun().Info.Moves->Value(), moves - 1);
            ASSERT_TRUE(backend->RunUntil(
                [] {
                    return SceneRun().Gate.tile != nullptr ||
                           SceneRun().Info.GameState->Value() == GameStates::Started;
                },
                5));
        }
        EXPECT_EQ(Tutorial()->Times(), Tutorial()->GroupSteps());
    }
}

TEST_F(GameSceneTest, AnObjectiveCountsDownWhenItsTilesLandNotAtTheTap) {
    SaveProgress(1);
    ASSERT_NO_FATAL_FAILURE(StartPlay({"--level-id", "2"}));
    backend->RunSeconds(1.5);
    auto groups = SceneRun().Container.MatchFinder->FindAll(2);
    ASSERT_FALSE(groups.empty());
    const auto& group = *std::max_element(groups.begin(), groups.end(),
                                          [](const auto& a, const auto& b) { return a.Count() < b.Count(); });
    const int id = group.Tiles.front()->Id();
    ObjectiveModel* objective = nullptr;
    for (const auto& candidate : *SceneRun().Info.Targets->TargetModels) {
        objective = candidate->Id == id ? candidate.get() : objective;
    }
    ASSERT_NE(objective, nullptr);
    auto* entry = dynamic_cast<ObjectiveView*>(objective->View);
    ASSERT_NE(entry, nullptr);
    const int before = objective->RemainingAmount();
    ASSERT_EQ(entry->ShownAmount(), before);

    const Platform::Vec3 p =
        SceneRun().Geometry.GetTilePosition(group.Center()->Row(), group.Center()->Column());
    ASSERT_TRUE(backend->TapWorld(p));
    backend->Step(2);
    // Counted by the rules at once (all of the group but a super element it may leave), shown as the
    // tiles arrive, one after another.
    const int after = objective->RemainingAmount();
    EXPECT_LE(after, before - group.Count() + 1);
    EXPECT_EQ(entry->ShownAmount(), before);
    EXPECT_EQ(entry->amountText->Text(), std::to_string(before));
    EXPECT_TRUE(backend->RunUntil([&] { return entry->ShownAmount() < before; }, 2));
    EXPECT_GT(entry->ShownAmount(), after);
    EXPECT_TRUE(backend->RunUntil([&] { return entry->ShownAmount() == after; }, 3));
    EXPECT_EQ(entry->amountText->Text(), std::to_string(after));
}

TEST_F(GameSceneTest, ABlastTakesItsTilesInOrderAwayFromItsSourceAndAChainStartsWhereTheWaveReachesIt) {
    SaveProgress(1);
    // A horizontal rocket at the left of row 2 whose line reaches a bomb at column 4.
    ASSERT_NO_FATAL_FAILURE(StartPlayOn(
        {"0 0 2 0 1 2", "1 2 0 1 2 0", "2H 0 1 2 0B 1", "0 1 2 0 1 2", "1 2 0 1 2 0", "2 0 1 2 0 1"}));
    backend->RunSeconds(1.0);
    auto* effects = Engine::FindObjectOfType<BlastEffects>();
    ASSERT_NE(effects, nullptr);
    std::vector<std::vector<MatchCore::TilePtr>> tiles(6);
    for (int row = 0; row < 6; ++row) {
        for (int column = 0; column < 6; ++column) {
            tiles[static_cast<size_t>(row)].push_back(SceneRun().Container.Model->Tiles(row, column));
        }
    }
    const auto at = [&tiles](int row, int column) {
        return tiles[static_cast<size_t>(row)][static_cast<size_t>(column)];
    };
    TapCell(2, 0);

    // Along the rocket's row, cell by cell; the bomb starts when the streak reaches it, and its own
    // square follows it ring by ring (also the cell the rocket would have reached later).
    const double rocket = effects->rocketStep;
    const double bomb = effects->bombStep;
    for (int column = 0; column < 4; ++column) {
        EXPECT_NEAR(effects->DelayOf(at(2, column)), column * rocket, 1e-9) << "column " << column;
    }
    EXPECT_NEAR(effects->DelayOf(at(2, 4)), 4 * rocket, 1e-9);
    for (const auto& [row, column] :
         std::vector<std::pair<int, int>>{{1, 3}, {1, 4}, {1, 5}, {2, 5}, {3, 3}, {3, 5}}) {
        EXPECT_NEAR(effects->DelayOf(at(row, column)), 4 * rocket + bomb, 1e-9) << row << ", " << column;
    }
    EXPECT_EQ(effects->DelayOf(at(0, 0)), 0.0);  // untouched

    backend->RunSeconds(0.3);
    EXPECT_EQ(effects->StreaksPlayed(), 2);
    EXPECT_EQ(effects->RingsPlayed(), 1);
}

TEST_F(GameSceneTest, AColourKillerSendsABeamToEachTileItTakesNearestFirst) {
    SaveProgress(1);
    ASSERT_NO_FATAL_FAILURE(StartPlayOn(
        {"0K 1 2 0 1 2", "1 2 0 1 2 0", "2 2 1 2 0 1", "0 1 2 0 1 2", "1 2 0 1 2 0", "2 0 1 2 0 1"}));
    backend->RunSeconds(1.0);
    auto* effects = Engine::FindObjectOfType<BlastEffects>();
    ASSERT_NE(effects, nullptr);
    std::vector<MatchCore::TilePtr> taken;
    for (int row = 0; row < 6; ++row) {
        for (int column = 0; column < 6; ++column) {
            const auto& tile = SceneRun().Container.Model->Tiles(row, column);
            if (tile && tile->Id() == 0 && (row != 0 || column != 0)) {
                taken.push_back(tile);
            }
        }
    }
    TapCell(0, 0);
    for (const auto& tile : taken) {
        EXPECT_NEAR(
            effects->DelayOf(tile),
            std::min<double>(effects->maxDelay, std::hypot(tile->Row(), tile->Column()) * effects->beamStep),
            1e-6);
    }
    backend->RunSeconds(0.3);
    EXPECT_EQ(effects->BeamsPlayed(), static_cast<int>(taken.size()));
}

TEST_F(GameSceneTest, AGroupBigEnoughForASuperElementShowsWhichOneWhileTheBoardRests) {
    SaveProgress(1);
    // Five 0s in a row (a rocket along it), nine 2s in a block (a colour killer), pairs elsewhere.
    ASSERT_NO_FATAL_FAILURE(StartPlayOn(
        {"0 0 0 0 0 1", "1 2 2 2 1 0", "0 2 2 2 0 1", "1 2 2 2 1 0", "0 1 0 1 0 1", "1 0 1 0 1 1"}));
    backend->Step(2);
    auto* hints = Engine::FindObjectOfType<SuperHints>();
    ASSERT_NE(hints, nullptr);
    EXPECT_TRUE(hints->Shown());
    const auto viewAt = [](int row, int column) {
        return BoardTileView::FindViews({SceneRun().Container.Model->Tiles(row, column)}).front();
    };
    for (int column = 0; column < 5; ++column) {
        ASSERT_TRUE(viewAt(0, column)->ShowsHint()) << column;
        EXPECT_EQ(viewAt(0, column)->hintRenderer->Sprite(), "super/RocketVertical_0.svg");
        EXPECT_FLOAT_EQ(viewAt(0, column)->hintRenderer->Owner().LocalRotation(), 90);  // turned: horizontal
    }
    EXPECT_EQ(viewAt(2, 2)->hintRenderer->Sprite(), "super/ColorKiller_2.svg");
    EXPECT_FALSE(viewAt(4, 0)->ShowsHint());  // a single tile
    EXPECT_FALSE(viewAt(5, 4)->ShowsHint());  // a pair

    // A tap hides every hint until the board has settled again.
    TapCell(4, 4);
    TapCell(5, 4);
    EXPECT_FALSE(hints->Shown());
    EXPECT_FALSE(viewAt(2, 2)->ShowsHint());
    ASSERT_TRUE(backend->RunUntil([&] { return hints->Shown(); }, 3));
    EXPECT_TRUE(viewAt(2, 2)->ShowsHint());
}

TEST_F(GameSceneTest, TheBoardIsSettledOnceEveryShownViewOfABoardTileStandsOnItsCell) {
    SaveProgress(1);
    ASSERT_NO_FATAL_FAILURE(StartPlayOn(
        {"0 0 0 0 0 1", "1 2 2 2 1 0", "0 2 2 2 0 1", "1 2 2 2 1 0", "0 1 0 1 0 1", "1 0 1 0 1 1"}));
    backend->Step(2);
    BoardSettle settle(SceneRun());
    settle.Start();
    settle.OnTilesPositionUpdate();  // just updated: only the views can tell
    const double now = Engine::Time::Now();
    EXPECT_TRUE(settle.IsSettled(now));

    BoardTileView* view = BoardTileView::FindViews({SceneRun().Container.Model->Tiles(2, 3)}).front();
    const Platform::Vec3 cell = SceneRun().Geometry.GetTilePosition(2, 3);
    view->Owner().SetPosition(cell + Platform::Vec3{0, 0.5f, 0});
    EXPECT_FALSE(settle.IsSettled(now));
    EXPECT_TRUE(settle.IsSettled(now + settle.longestSettle));  // a view that never arrives

    // A view switched off (as the pool keeps it) is not on the board, wherever it stands.
    view->SetEnabled(false);
    EXPECT_TRUE(settle.IsSettled(now));
    view->SetEnabled(true);
    view->Owner().SetPosition(cell + Platform::Vec3{0, 0.5f, 0});
    EXPECT_FALSE(settle.IsSettled(now));
    view->Owner().SetActive(false);
    EXPECT_TRUE(settle.IsSettled(now));
    view->Owner().SetActive(true);
    view->Owner().SetPosition(cell);
    EXPECT_TRUE(settle.IsSettled(now));
    settle.Stop();
}

TEST_F(GameSceneTest, HintsTurnedOffInTheSettingsAreNotShown) {
    SaveProgress(1);
    ASSERT_TRUE(Platform::FileStore::WriteAtomic(
        dataDir / "LocalSettingsData", R"({"MusicMute": false, "SoundsMute": false, "SuperHints": false})"));
    ASSERT_NO_FATAL_FAILURE(StartPlayOn(
        {"0 0 0 0 0 1", "1 2 2 2 1 0", "0 2 2 2 0 1", "1 2 2 2 1 0", "0 1 0 1 0 1", "1 0 1 0 1 1"}));
    backend->RunSeconds(1.5);
    auto* hints = Engine::FindObjectOfType<SuperHints>();
    ASSERT_NE(hints, nullptr);
    EXPECT_FALSE(hints->Shown());
    EXPECT_FALSE(BoardTileView::FindViews({SceneRun().Container.Model->Tiles(0, 0)}).front()->ShowsHint());
}

// Swaps the tiles of two cells in the model, as a shuffle moves them.
void SwapTiles(int rowA, int columnA, int rowB, int columnB) {
    MatchCore::GridModel& model = *SceneRun().Container.Model;
    auto a = model.Tiles(rowA, columnA);
    auto b = model.Tiles(rowB, columnB);
    model.SetTile(rowA, columnA, b);
    model.SetTile(rowB, columnB, a);
    a->SetRow(rowB);
    a->SetColumn(columnB);
    b->SetRow(rowA);
    b->SetColumn(columnA);
}

// A view still moving to an older cell when its tile moves again, to a cell it is already close to,
// ends on the new cell: the move it was making does not carry it away.
TEST_F(GameSceneTest, AViewSentToACellItIsAlreadyNearWhileMovingElsewhereEndsThere) {
    SaveProgress(1);
    ASSERT_NO_FATAL_FAILURE(StartPlay({"--level-id", "2"}));
    backend->RunSeconds(1.5);
    const MatchCore::TilePtr tile = SceneRun().Container.Model->Tiles(3, 0);
    ASSERT_TRUE(tile);
    BoardTileView* view = nullptr;
    for (BoardTileView* candidate : Engine::FindObjectsOfType<BoardTileView>()) {
        view = candidate->TileData() == tile ? candidate : view;
    }
    ASSERT_NE(view, nullptr);

    // Up to the top row; on the way, as the view passes row 2, the tile moves to row 2 instead.
    SwapTiles(3, 0, 0, 0);
    SceneRun().Events.TilesPositionUpdate->Invoke();
    const Platform::Vec3 near = SceneRun().Geometry.GetTilePosition(2, 0);
    ASSERT_TRUE(
        backend->RunUntil([&] { return (view->Owner().Position() - near).SqrMagnitude() < 0.05f; }, 2));
    SwapTiles(0, 0, 2, 0);
    SceneRun().Events.TilesPositionUpdate->Invoke();
    backend->RunSeconds(3);
    EXPECT_LT((view->Owner().Position() - near).SqrMagnitude(), 1e-4f)
        << "at y " << view->Owner().Position().y << ", its cell at " << near.y;
}
}  // namespace

namespace {

// [SECTION] how the board moves, measured in game time

// Two levels whose one objective is id 1, so matched tiles of id 0 crush.
const char* CrushLevels = R"({
    "Levels": [
        {"Lvl": 1, "Pack": "Colors", "Rows": 6, "Columns": 6, "GridShape": 0, "TilesAmount": 3, "Moves": 30,
         "TargetType": "Ones", "SpawnDistribution": "Even"},
        {"Lvl": 2, "Pack": "Colors", "Rows": 6, "Columns": 6, "GridShape": 0, "TilesAmount": 3, "Moves": 30,
         "TargetType": "Ones", "SpawnDistribution": "Even"}
    ],
    "Targets": [{"Name": "Ones", "Tile01": 0, "Tile02": 500, "Tile03": 0, "Tile04": 0, "Tile05": 0, "Tile06": 0}],
    "TileDistribution": [
        {"Name": "Even", "Tile01": 10, "Tile02": 10, "Tile03": 10, "Tile04": 10, "Tile05": 10, "Tile06": 10}
    ]
})";

// When, after the tap was taken (the batch raised), the first removed view starts to go, the first
// view above it starts to fall, and every view on the board stands still, full size, on its cell.
struct Motion {
    double crush = -1;
    double fall = -1;
    double rest = -1;
    // How far down the falling view had come at half its fall, as a share of its drop.
    double halfwayShare = -1;
    // The smallest height the falling view was squashed to while it landed.
    float squash = 1;
};

bool StandsOnItsCell(const BoardTileView& view) {
    const auto& tile = view.TileData();
    if (!tile) {
        return true;
    }
    const Platform::Vec3 cell = SceneRun().Geometry.GetTilePosition(tile->Row(), tile->Column());
    const Platform::Vec3 scale = view.Owner().LocalScale();
    return !view.IsMoving() && (view.Owner().Position() - cell).SqrMagnitude() < 1e-8f &&
           std::abs(scale.x - 1) < 1e-4f && std::abs(scale.y - 1) < 1e-4f;
}

class BoardMotionTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        UseLevels(CrushLevels);
        SaveProgress(1);
    }

    // Taps (row, column) and follows the view of the tile in `watchRow` of the same column as it falls.
    Motion TapAndFollow(int row, int column, int watchRow) {
        Motion motion;
        double tapped = -1;
        ScopedSubscription batch(SceneRun().Events.Matches, [&](const std::vector<MatchCore::Match>&) {
            if (tapped < 0) {
                tapped = Engine::Time::Now();
            }
        });
        BoardTileView* removed =
            BoardTileView::FindViews({SceneRun().Container.Model->Tiles(row, column)}).front();
        BoardTileView* falling =
            BoardTileView::FindViews({SceneRun().Container.Model->Tiles(watchRow, column)}).front();
        const float startY = falling->Owner().Position().y;
        const Platform::Vec3 p = SceneRun().Geometry.GetTilePosition(row, column);
        EXPECT_TRUE(backend->TapWorld({p.x, p.y, 0}));
        std::vector<std::pair<double, float>> track;  // time since the tap, y of the falling view
        for (int frame = 0; frame < 240 && motion.rest < 0; ++frame) {
            backend->Step();
            if (tapped < 0) {
                continue;
            }
            const double now = Engine::Time::Now() - tapped;
            if (motion.crush < 0 &&
                (!removed->Owner().ActiveSelf() || std::abs(removed->Owner().LocalScale().x - 1) > 1e-3f)) {
                motion.crush = now;
            }
            const float y = falling->Owner().Position().y;
            if (motion.fall < 0 && y < startY - 1e-4f) {
                motion.fall = now;
            }
            if (motion.fall >= 0) {
                track.emplace_back(now, y);
                motion.squash = std::min(motion.squash, falling->Owner().LocalScale().y);
            }
            bool still = !removed->Owner().ActiveSelf();
            for (BoardTileView* view : Engine::FindObjectsOfType<BoardTileView>()) {
                still = still && StandsOnItsCell(*view);
            }
            if (still && motion.fall >= 0) {
                motion.rest = now;
            }
        }
        // The fall is over when the view first reaches its cell.
        const float endY = SceneRun().Geometry.GetTilePosition(falling->TileData()->Row(), column).y;
        double landed = -1;
        for (const auto& [time, y] : track) {
            if (landed < 0 && std::abs(y - endY) < 1e-4f) {
                landed = time;
            }
        }
        const double half = motion.fall + (landed - motion.fall) / 2;
        for (const auto& [time, y] : track) {
            if (motion.halfwayShare < 0 && time >= half) {
                motion.halfwayShare = (startY - y) / (startY - endY);
            }
        }
        std::cout << "tap at (" << row << ", " << column << "): crush " << motion.crush << " s, fall "
                  << motion.fall << " s, landed " << landed << " s, rest " << motion.rest
                  << " s, halfway share " << motion.halfwayShare << ", squash " << motion.squash << "\n";
        return motion;
    }
};

// Checkered ids 1 and 2 with one vertical group of 0s in column 2, so nothing else matches.
const std::vector<std::string> TwoCellDrop{"1 2 1 2 1 2", "2 1 2 1 2 1", "1 2 1 2 1 2",
                                           "2 1 0 1 2 1", "1 2 0 2 1 2", "2 1 2 1 2 1"};
const std::vector<std::string> FourCellDrop{"1 2 1 2 1 2", "2 1 0 1 2 1", "1 2 0 2 1 2",
                                            "2 1 0 1 2 1", "1 2 0 2 1 2", "2 1 2 1 2 1"};

TEST_F(BoardMotionTest, ATwoCellDropFallsAtOnceLikeAWeightAndRestsWithinSixTenthsOfASecond) {
    ASSERT_NO_FATAL_FAILURE(StartPlayOn(TwoCellDrop));
    backend->RunSeconds(0.5);
    const Motion motion = TapAndFollow(3, 2, 2);
    EXPECT_GE(motion.crush, 0);
    EXPECT_LE(motion.crush, 0.1);
    EXPECT_GE(motion.fall, 0);
    EXPECT_LE(motion.fall, 0.1);
    EXPECT_GT(motion.rest, 0);
    EXPECT_LE(motion.rest, 0.6);
    EXPECT_LT(motion.halfwayShare, 0.4);  // it speeds up as it falls
    EXPECT_LT(motion.squash, 0.97f);      // and squashes a little as it lands
    EXPECT_GT(motion.squash, 0.75f);
}

// Upright the objectives sit on the frame over the board and new tiles come out from under it; turned
// sideways the objectives are in the HUD's column, the frame goes, and new tiles are seen dropping in.
TEST_F(BoardMotionTest, NewTilesComeOutFromUnderTheFrameUprightAndAreSeenDroppingInSideways) {
    backend->SetScreenSize({1170, 2532});
    ASSERT_NO_FATAL_FAILURE(StartPlayOn(TwoCellDrop));
    const BoardBackdrop* backdrop = Engine::FindObjectOfType<BoardBackdrop>();
    ASSERT_TRUE(backdrop);
    const RunContext& run = SceneRun();
    backend->RunSeconds(0.5);
    EXPECT_TRUE(backdrop->FrameShown());

    backend->SetScreenSize({2532, 1170});
    backend->RunSeconds(0.5);
    EXPECT_FALSE(backdrop->FrameShown());
    // The two new tiles of column 2 start two cells above their cells: above where the frame was.
    const Platform::Vec3 p = run.Geometry.GetTilePosition(3, 2);
    ASSERT_TRUE(backend->TapWorld({p.x, p.y, 0}));
    const float top = run.Geometry.GetTilePosition(0, 0).y + run.Geometry.TileSize() * 0.5f;
    int drawn = 0;
    int hidden = 0;
    for (int frame = 0; frame < 60; ++frame) {
        backend->Step(1);
        for (const BoardTileView* view : Engine::FindObjectsOfType<BoardTileView>()) {
            if (view->TileData() && view->Owner().Position().y > top) {
                ++(view->colorRenderer->Enabled() ? drawn : hidden);
            }
        }
    }
    EXPECT_GT(drawn, 0);
    EXPECT_EQ(hidden, 0);

    backend->SetScreenSize({1170, 2532});
    backend->Step(2);
    EXPECT_TRUE(backdrop->FrameShown());
}

TEST_F(BoardMotionTest, AShortDropIsOverSoonerThanALongOne) {
    ASSERT_NO_FATAL_FAILURE(StartPlayOn(TwoCellDrop));
    backend->RunSeconds(0.5);
    const Motion shortDrop = TapAndFollow(3, 2, 2);
    Restart();
    UseLevels(CrushLevels);
    ASSERT_NO_FATAL_FAILURE(StartPlayOn(FourCellDrop));
    backend->RunSeconds(0.5);
    const Motion longDrop = TapAndFollow(1, 2, 0);
    EXPECT_LT(shortDrop.rest - shortDrop.fall, longDrop.rest - longDrop.fall - 0.05);
}

// The seconds from the batch of the tap at (row, column) until `happened` holds (-1: not within 3 s).
double SecondsUntil(Engine::HeadlessBackend& backend, int row, int column,
                    const std::function<bool()>& happened) {
    double tapped = -1;
    ScopedSubscription batch(SceneRun().Events.Matches, [&](const std::vector<MatchCore::Match>&) {
        tapped = tapped < 0 ? Engine::Time::Now() : tapped;
    });
    const Platform::Vec3 p = SceneRun().Geometry.GetTilePosition(row, column);
    EXPECT_TRUE(backend.TapWorld({p.x, p.y, 0}));
    for (int frame = 0; frame < 180; ++frame) {
        backend.Step();
        if (tapped >= 0 && happened()) {
            return Engine::Time::Now() - tapped;
        }
    }
    return -1;
}

TEST_F(BoardMotionTest, ARocketsStreakStartsAtOnceAndHintsShowSoonAfterTheBoardRests) {
    ASSERT_NO_FATAL_FAILURE(StartPlayOn(
        {"0 1 2 0 1 2", "1 2 0 1 2 0", "2 2H 1 2 0 1", "0 1 2 0 1 2", "1 2 0 1 2 0", "2 0 1 2 0 1"}));
    backend->RunSeconds(0.5);
    auto* effects = Engine::FindObjectOfType<BlastEffects>();
    ASSERT_NE(effects, nullptr);
    const double streak = SecondsUntil(*backend, 2, 1, [&] { return effects->StreaksPlayed() > 0; });
    std::cout << "rocket: streak " << streak << " s\n";
    EXPECT_GE(streak, 0);
    EXPECT_LE(streak, 0.05);

    // A pair tapped beside groups large enough for a super element: their badges come back soon.
    Restart();
    UseLevels(CrushLevels);
    ASSERT_NO_FATAL_FAILURE(StartPlayOn(
        {"0 0 0 0 0 1", "1 2 2 2 1 0", "0 2 2 2 0 1", "1 2 2 2 1 0", "0 1 0 1 0 1", "1 0 1 0 1 1"}));
    backend->RunSeconds(0.5);
    auto* hints = Engine::FindObjectOfType<SuperHints>();
    ASSERT_NE(hints, nullptr);
    ASSERT_TRUE(hints->Shown());
    const double shown = SecondsUntil(*backend, 5, 4, [&] { return hints->Shown(); });
    std::cout << "hints: back " << shown << " s after the tap\n";
    EXPECT_GT(shown, 0);
    EXPECT_LE(shown, 0.6);
}

TEST_F(BoardMotionTest, AfterFiveQuietSecondsTheLargestGroupWigglesUntilTheNextTap) {
    // The largest group: the four 0s of column 2.
    ASSERT_NO_FATAL_FAILURE(StartPlayOn(FourCellDrop));
    auto* idle = Engine::FindObjectOfType<IdleHint>();
    ASSERT_NE(idle, nullptr);
    backend->RunSeconds(4.0);
    EXPECT_EQ(idle->WigglesPlayed(), 0);
    ASSERT_TRUE(backend->RunUntil([&] { return idle->WigglesPlayed() == 1; }, 2));
    std::vector<MatchCore::TilePtr> wiggling;
    for (BoardTileView* view : idle->Wiggling()) {
        wiggling.push_back(view->TileData());
    }
    std::vector<MatchCore::TilePtr> group;
    for (int row = 1; row <= 4; ++row) {
        group.push_back(SceneRun().Container.Model->Tiles(row, 2));
    }
    EXPECT_EQ(wiggling, group);
    // It comes back while the player waits, and a tap ends it with every view upright.
    ASSERT_TRUE(backend->RunUntil([&] { return idle->WigglesPlayed() == 2; }, 4));
    backend->Step(5);
    const std::vector<BoardTileView*> views = idle->Wiggling();
    TapCell(0, 0);
    EXPECT_TRUE(idle->Wiggling().empty());
    for (BoardTileView* view : views) {
        EXPECT_EQ(view->Owner().LocalRotation(), 0.0f);
    }
    backend->RunSeconds(3.0);
    EXPECT_EQ(idle->WigglesPlayed(), 2);
}

TEST_F(BoardMotionTest, AComboPartnerMovesOntoTheTappedSuperElementBeforeTheComboFiresFromThere) {
    // Two vertical rockets side by side in row 2 make a cross rocket on the tapped one.
    ASSERT_NO_FATAL_FAILURE(StartPlayOn(
        {"0 1 2 0 1 2", "1 2 0 1 2 0", "2 0V 1V 2 0 1", "0 1 2 0 1 2", "1 2 0 1 2 0", "2 0 1 2 0 1"}));
    backend->RunSeconds(0.5);
    auto* effects = Engine::FindObjectOfType<BlastEffects>();
    ASSERT_NE(effects, nullptr);
    BoardTileView* partner = BoardTileView::FindViews({SceneRun().Container.Model->Tiles(2, 2)}).front();
    BoardTileView* combo = BoardTileView::FindViews({SceneRun().Container.Model->Tiles(2, 1)}).front();
    const Platform::Vec3 tapped = SceneRun().Geometry.GetTilePosition(2, 1);
    // The partner reaches the tapped tile (within a fifth of a cell), and only then does the combo's
    // own tile start to go.
    const double met = SecondsUntil(
        *backend, 2, 1, [&] { return (partner->Owner().Position() - tapped).SqrMagnitude() < 0.0081f; });
    EXPECT_GE(met, effects->meetDuration - 0.05);
    EXPECT_LE(met, effects->meetDuration + 0.02);
    EXPECT_FLOAT_EQ(combo->Owner().LocalScale().x, 1.0f);
    backend->Step(4);
    EXPECT_NE(combo->Owner().LocalScale().x, 1.0f);
}

}  // namespace

TEST_F(GameSceneTest, TheTapRuleCountsItsPicksAndATapOnAnotherColourShakesThemOffWithASound) {
    SaveProgress(1);
    std::string error;
    auto preset = Scenario::ParseBoard(
        {"0 1 0 1 0 1", "0 1 0 1 0 1", "1 0 1 0 1 0", "1 0 1 0 1 0", "0 1 0 1 0 1", "0 1 0 1 0 1"}, &error);
    ASSERT_TRUE(preset) << error;
    GameScene::SetPresetBoard(std::make_shared<MatchCore::PresetBoard>(*preset));
    Launch(R"([{"wait": 1.0}, {"button": "Start"}, {"wait": 600}])", {"--rules", "tap"});
    ASSERT_TRUE(
        backend->RunUntil([] { return SceneRun().Info.GameState->Value() == GameStates::Started; }, 5));
    auto* feedback = Engine::FindObjectOfType<TapSelectionFeedback>();
    ASSERT_TRUE(feedback && feedback->counter && feedback->countText);
    // The preview said what a tap does under this rule.
    const auto* preview = Engine::FindObjectOfType<TargetPreviewPanel>(true);
    const Engine::GameObject* rule = preview ? preview->Owner().Find("Rule") : nullptr;
    ASSERT_TRUE(rule && rule->GetComponent<Engine::Label>());
    EXPECT_EQ(rule->GetComponent<Engine::Label>()->Text(), "Tap three of a colour");
    const auto viewAt = [](int row, int column) {
        const auto tile = SceneRun().Container.Model->Tiles(row, column);
        const auto views = BoardTileView::FindViews({tile});
        return views.empty() ? nullptr : dynamic_cast<TileTapView*>(views.front());
    };
    const int moves = SceneRun().Info.Moves->Value();
    EXPECT_FALSE(feedback->counter->ActiveSelf());

    struct Step {
        int row, column;
        const char* count;  // nullptr: no count shown
        bool wrongSound;
    };
    const Step steps[] = {
        {0, 0, "1 / 3", false}, {0, 2, "2 / 3", false},
        {0, 1, "1 / 3", true},                           // another colour: the two picks are dropped
        {0, 3, "2 / 3", false}, {0, 5, nullptr, false},  // the third of a colour fires
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::to_string(step.row) + ", " + std::to_string(step.column));
        backend->ClearAudioRequests();
        TileTapView* view = viewAt(step.row, step.column);
        ASSERT_TRUE(view);
        TapCell(step.row, step.column);
        EXPECT_EQ(feedback->counter->ActiveSelf(), step.count != nullptr);
        if (step.count) {
            EXPECT_EQ(feedback->countText->Text(), step.count);
            // The pick is lifted and ringed.
            EXPECT_TRUE(view->IsSelected());
            EXPECT_TRUE(view->highlightRenderer->Owner().ActiveSelf());
            EXPECT_GT(view->colorRenderer->Owner().LocalScale().x, 1.05f);
        }
        bool wrong = false;
        for (const auto& request : backend->AudioRequests()) {
            wrong = wrong || request.Clip == "sounds/wrong_tap.wav";
        }
        EXPECT_EQ(wrong, step.wrongSound);
    }
    // The dropped picks are back to rest once their shake has played out.
    backend->RunSeconds(0.5);
    for (const auto& [row, column] : {std::pair{0, 0}, std::pair{0, 2}}) {
        TileTapView* view = viewAt(row, column);
        ASSERT_TRUE(view);
        EXPECT_FALSE(view->IsSelected());
        EXPECT_FLOAT_EQ(view->colorRenderer->Owner().LocalScale().x, 1.0f);
        EXPECT_FLOAT_EQ(view->colorRenderer->Owner().LocalPosition().x, 0.0f);
    }
    EXPECT_EQ(SceneRun().Info.Moves->Value(), moves - 1);
}

TEST_F(GameSceneTest, UnderReducedMotionDroppedPicksAreNotShaken) {
    SaveProgress(1);
    std::string error;
    auto preset = Scenario::ParseBoard(
        {"0 1 0 1 0 1", "0 1 0 1 0 1", "1 0 1 0 1 0", "1 0 1 0 1 0", "0 1 0 1 0 1", "0 1 0 1 0 1"}, &error);
    ASSERT_TRUE(preset) << error;
    GameScene::SetPresetBoard(std::make_shared<MatchCore::PresetBoard>(*preset));
    Launch(R"([{"wait": 1.0}, {"button": "Start"}, {"wait": 600}])", {"--rules", "tap"});
    ASSERT_TRUE(
        backend->RunUntil([] { return SceneRun().Info.GameState->Value() == GameStates::Started; }, 5));
    struct Reset {
        ~Reset() { Engine::Application::SetReducedMotion(std::nullopt); }
    } reset;
    // A pick, then a tap on the other colour drops it: it shakes, unless motion is reduced.
    struct Case {
        bool reduced;
        int pick, other;  // columns of row 0
        bool shaken;
    };
    for (const Case& c : {Case{false, 0, 1, true}, Case{true, 2, 3, false}}) {
        SCOPED_TRACE(c.reduced ? "reduced" : "full");
        Engine::Application::SetReducedMotion(c.reduced);
        const auto tile = SceneRun().Container.Model->Tiles(0, c.pick);
        const auto views = BoardTileView::FindViews({tile});
        auto* view = views.empty() ? nullptr : dynamic_cast<TileTapView*>(views.front());
        ASSERT_TRUE(view);
        TapCell(0, c.pick);
        TapCell(0, c.other);
        float furthest = 0;
        for (int frame = 0; frame < 20; ++frame) {
            backend->Step(1);
            furthest = std::max(furthest, std::abs(view->colorRenderer->Owner().LocalPosition().x));
        }
        EXPECT_EQ(furthest > 0.01f, c.shaken) << furthest;
        backend->RunSeconds(0.5);
    }
}

TEST_F(GameSceneTest, TheReducedMotionSwitchHoldsOverThePlatformsPreferenceAndIsSaved) {
    struct Reset {
        ~Reset() { Engine::Application::SetReducedMotion(std::nullopt); }
    } reset;
    std::string error;
    auto preset = Scenario::ParseBoard(
        {"0 1 0 1 0 1", "0 1 0 1 0 1", "1 0 1 0 1 0", "1 0 1 0 1 0", "0 1 0 1 0 1", "0 1 0 1 0 1"}, &error);
    ASSERT_TRUE(preset) << error;
    const auto start = [&](bool platformPrefersLess) {
        Restart();
        UseLevels(Levels);
        SaveProgress(1);
        backend->SetPrefersReducedMotion(platformPrefersLess);
        GameScene::SetPresetBoard(std::make_shared<MatchCore::PresetBoard>(*preset));
        Launch(R"([{"wait": 1.0}, {"button": "Start"}, {"wait": 600}])", {"--rules", "tap"});
        ASSERT_TRUE(
            backend->RunUntil([] { return SceneRun().Info.GameState->Value() == GameStates::Started; }, 5));
    };
    // Whether a pick dropped by a tap on the other colour shakes.
    const auto dropShakes = [&] {
        const auto views = BoardTileView::FindViews({SceneRun().Container.Model->Tiles(0, 0)});
        auto* view = views.empty() ? nullptr : dynamic_cast<TileTapView*>(views.front());
        EXPECT_TRUE(view);
        if (!view) {
            return false;
        }
        TapCell(0, 0);
        TapCell(0, 1);
        float furthest = 0;
        for (int frame = 0; frame < 20; ++frame) {
            backend->Step(1);
            furthest = std::max(furthest, std::abs(view->colorRenderer->Owner().LocalPosition().x));
        }
        backend->RunSeconds(0.5);
        return furthest > 0.01f;
    };
    for (const bool platformPrefersLess : {false, true}) {
        SCOPED_TRACE(platformPrefersLess ? "the platform asks for less motion" : "the platform does not");
        start(platformPrefersLess);
        // Until the player sets it, the game follows the platform, and the switch says so.
        EXPECT_EQ(Engine::Application::ReducedMotion(), platformPrefersLess);
        ASSERT_TRUE(Engine::Ui::ClickButton("Pause"));
        backend->Step(30);
        const auto* dialog = Engine::FindObjectOfType<PauseDialog>();
        ASSERT_TRUE(dialog && dialog->motionButton);
        EXPECT_EQ(dialog->motionButton->IsOn(), platformPrefersLess);
        ASSERT_TRUE(Engine::Ui::ClickButton("ReducedMotion"));
        EXPECT_EQ(dialog->motionButton->IsOn(), !platformPrefersLess);
        EXPECT_NE(SavedFile("LocalSettingsData")
                      .find(std::string(R"("ReducedMotion": )") + (platformPrefersLess ? "false" : "true")),
                  std::string::npos)
            << SavedFile("LocalSettingsData");
        ASSERT_TRUE(Engine::Ui::ClickButton("Continue"));
        backend->Step(30);
        EXPECT_EQ(dropShakes(), platformPrefersLess);

        // The next start keeps the player's choice against the platform's.
        start(platformPrefersLess);
        EXPECT_EQ(Engine::Application::ReducedMotion(), !platformPrefersLess);
        EXPECT_EQ(dropShakes(), platformPrefersLess);
    }
}

TEST_F(GameSceneTest, UnderReducedMotionThePreviewFinaleAndWinPanelKeepStill) {
    struct Reset {
        ~Reset() { Engine::Application::SetReducedMotion(std::nullopt); }
    } reset;
    // A won level played through with moves left: the preview, the finale's rockets and the win panel.
    struct Case {
        bool reduced;
        bool previewSlides, finaleStreaks, celebration;
    };
    for (const Case& c : {Case{false, true, true, true}, Case{true, false, false, false}}) {
        SCOPED_TRACE(c.reduced ? "reduced" : "full");
        Restart();
        UseLevels(Levels);
        std::filesystem::remove(dataDir / "PlayerData");
        backend->SetPrefersReducedMotion(c.reduced);
        Launch(R"([{"wait": 1.0}, {"button": "Start"}, {"autoPlay": 30}, {"wait": 20}, {"quit": true}])");
        backend->Step(3);
        const auto* preview = Engine::FindObjectOfType<TargetPreviewPanel>();
        ASSERT_TRUE(preview && preview->panel);
        EXPECT_EQ(preview->panel->AnchoredPosition.x < -1.0f, c.previewSlides)
            << preview->panel->AnchoredPosition.x;
        ASSERT_TRUE(backend->RunUntil([this] { return HasLine("win"); }, 30)) << lines.str();
        auto* effects = Engine::FindObjectOfType<BlastEffects>();
        ASSERT_NE(effects, nullptr);
        const int streaksBefore = effects->StreaksPlayed();
        ASSERT_TRUE(backend->RunUntil([this] { return HasLine("popup Win"); }, 30)) << lines.str();
        EXPECT_EQ(effects->StreaksPlayed() > streaksBefore, c.finaleStreaks);
        const WinPanel* panel = Engine::FindObjectOfType<WinPanel>();
        ASSERT_TRUE(panel && panel->burst);
        ASSERT_EQ(panel->EarnedStars(), 3);  // the finale's points earn every star on this level
        bool celebrated = false;
        for (int frame = 0; frame < 150; ++frame) {
            backend->Step(1);
            celebrated = celebrated || panel->burst->ActiveSelf();
            for (const Engine::GameObject* piece : panel->confetti) {
                celebrated = celebrated || piece->ActiveSelf();
            }
        }
        EXPECT_EQ(celebrated, c.celebration);
        RunToEnd();
    }
}

TEST_F(BoardMotionTest, UnderReducedMotionTheIdleHintTiltsItsTilesStillInsteadOfSwinging) {
    struct Reset {
        ~Reset() { Engine::Application::SetReducedMotion(std::nullopt); }
    } reset;
    backend->SetPrefersReducedMotion(true);
    ASSERT_NO_FATAL_FAILURE(StartPlayOn(FourCellDrop));
    auto* idle = Engine::FindObjectOfType<IdleHint>();
    ASSERT_NE(idle, nullptr);
    ASSERT_TRUE(backend->RunUntil([&] { return idle->WigglesPlayed() == 1; }, 6));
    const std::vector<BoardTileView*> views = idle->Wiggling();
    ASSERT_FALSE(views.empty());
    // The hint still shows the group, at one steady angle while it lasts, and upright after.
    backend->Step(1);
    const float held = views.front()->Owner().LocalRotation();
    EXPECT_NE(held, 0.0f);
    while (!idle->Wiggling().empty()) {
        EXPECT_FLOAT_EQ(views.front()->Owner().LocalRotation(), held);
        backend->Step(1);
    }
    EXPECT_EQ(views.front()->Owner().LocalRotation(), 0.0f);
}

TEST_F(GameSceneTest, AMoveThatRemovesTilesBuzzesOnceAndASuperElementLongerUnlessVibrationIsOff) {
    struct Case {
        const char* name;
        bool vibration;
        std::vector<std::string> board;
        int row, column;
        int buzz;  // the first request after the tap; 0: none at all
    };
    const std::vector<std::string> plain = {"0 0 0 1 2 1", "1 2 1 2 1 2", "2 1 2 1 2 1",
                                            "1 2 1 2 1 2", "2 1 2 1 2 1", "1 2 1 2 1 2"};
    const std::vector<std::string> rocket = {"0 1 2 0 1 2", "1 2 0 1 2 0", "2 0V 1 2 0 1",
                                             "0 1 2 0 1 2", "1 2 0 1 2 0", "2 0 1 2 0 1"};
    for (const Case& c : {Case{"blast", true, plain, 0, 1, Haptics::MatchMilliseconds},
                          Case{"blast, switched off", false, plain, 0, 1, 0},
                          Case{"rocket", true, rocket, 2, 1, Haptics::SuperMilliseconds},
                          Case{"rocket, switched off", false, rocket, 2, 1, 0}}) {
        SCOPED_TRACE(c.name);
        Restart();
        UseLevels(Levels);
        SaveProgress(1);
        ASSERT_NO_FATAL_FAILURE(StartPlayOn(c.board));
        Settings::LocalSettings().SetVibration(c.vibration);
        const size_t before = backend->Vibrations().size();
        TapCell(c.row, c.column);
        backend->RunSeconds(1.0);
        const std::vector<int> after(backend->Vibrations().begin() + static_cast<std::ptrdiff_t>(before),
                                     backend->Vibrations().end());
        if (c.buzz == 0) {
            EXPECT_TRUE(after.empty()) << after.size();
        } else {
            ASSERT_FALSE(after.empty());
            EXPECT_EQ(after.front(), c.buzz);
            if (c.buzz == Haptics::MatchMilliseconds) {
                EXPECT_EQ(after.size(), 1u);  // one move, one buzz
            }
        }
        Settings::LocalSettings().SetVibration(true);
    }
}

TEST_F(GameSceneTest, TheScoreCountsUpToEachNewScoreAndTheMovesPointsFloatUpAsOnePlusN) {
    SaveProgress(1);
    ASSERT_NO_FATAL_FAILURE(StartPlayOn(
        {"0 0 0 1 2 1", "1 2 1 2 1 2", "2 1 2 1 2 1", "1 2 1 2 1 2", "2 1 2 1 2 1", "1 2 1 2 1 2"}));
    auto* score = Engine::FindObjectOfType<ScoreView>();
    ASSERT_TRUE(score && score->scoreText && !score->popups.empty());
    EXPECT_EQ(score->scoreText->Text(), "0");
    TapCell(0, 1);
    const int points = SceneRun().Info.Score->Value();
    ASSERT_EQ(points, 3);
    // One "+3" for the move, not one per tile; the score is still on its way there.
    int shown = 0;
    for (const Engine::Label* popup : score->popups) {
        if (popup->Owner().ActiveInHierarchy()) {
            ++shown;
            EXPECT_EQ(popup->Text(), "+3");
            // Its shade goes with it: the element holding both has left the canvas's corner.
            const Engine::GameObject* holder = popup->Owner().Parent();
            ASSERT_NE(holder, nullptr);
            const auto* rect = holder->GetComponent<Engine::RectTransform>();
            ASSERT_NE(rect, nullptr);
            EXPECT_GT(rect->AnchoredPosition.x, 100.0f);
        }
    }
    EXPECT_EQ(shown, 1);
    EXPECT_LT(score->ShownScore(), points);
    EXPECT_TRUE(backend->RunUntil([&] { return score->scoreText->Text() == "3"; }, 1.0));
    // The popup fades and is put away.
    EXPECT_TRUE(backend->RunUntil(
        [&] {
            return std::none_of(score->popups.begin(), score->popups.end(), [](const Engine::Label* popup) {
                return popup->Owner().ActiveInHierarchy();
            });
        },
        2.0));
}
