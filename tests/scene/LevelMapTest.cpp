/*
 * Drives the menu's level map headless, from the progress file on disk to what the player sees and
 * what is saved back. A test writes PlayerData first, then opens the menu with a script that ends
 * in a quit. After that the scene is still up, so the test reads its panels or sends further
 * wheel, touch and key input frame by frame. The number saved as "Level" counts the levels won in
 * order, so it is also the zero-based index of the node to play next.
 */
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "app/EndPanel.h"
#include "app/LevelMap.h"
#include "app/LevelPreviewPanel.h"
#include "game/screens/WinPanel.h"
#include "logic/core/GameInfo.h"
#include "logic/core/RunContext.h"
#include "logic/levels/Level.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/SceneManager.h"

namespace {

// Twelve levels in two chapters. The second is easy to win and earns one or two stars (never three);
// the rest are plain.
std::string TwelveLevels() {
    std::string rows;
    for (int i = 1; i <= 12; ++i) {
        // A comma goes before each row but the first, which keeps the array valid JSON. Ids 1 to 6
        // fall in "Colors", 7 to 12 in "Food". Only level 2 gets its own star scores: 4 points
        // earn one star, 8 earn two, and 100000 is out of reach in 30 moves.
        rows += std::string(i > 1 ? "," : "") + R"({"Lvl": )" + std::to_string(i) + R"(, "Pack": ")" +
                (i <= 6 ? "Colors" : "Food") +
                R"(", "Rows": 6, "Columns": 6, "GridShape": 0, "TilesAmount": 3, "Moves": 30,
                    "TargetType": "Tiny", "SpawnDistribution": "Even")" +
                (i == 2 ? R"(, "StarScores": [4, 8, 100000])" : "") + "}";
    }
    return R"({"Levels": [)" + rows + R"(],
        "Targets": [{"Name": "Tiny", "Tile01": 4, "Tile02": 0, "Tile03": 0, "Tile04": 0, "Tile05": 0, "Tile06": 0}],
        "TileDistribution": [{"Name": "Even", "Tile01": 10, "Tile02": 10, "Tile03": 10, "Tile04": 10,
                              "Tile05": 10, "Tile06": 10}]})";
}

using State = LevelMap::NodeState;

class LevelMapTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        UseLevels(TwelveLevels());
    }
    // Call this before OpenMenu, so that the launch finds the file in place.
    void SaveProgress(const std::string& json) {
        ASSERT_TRUE(Platform::FileStore::WriteAtomic(dataDir / "PlayerData", json));
    }
    // The menu, with the script's steps after it has come up.
    void OpenMenu(const std::string& steps = R"({"quit": true})") {
        // The leading wait gives the menu a second to come up before the first step. Steps passed
        // in need their own quit at the end; without one RunToEnd keeps stepping until its time
        // limit of 120 seconds.
        Launch(R"([{"wait": 1}, )" + steps + "]", {"--scene", "menu"});
        RunToEnd();
    }
    static LevelMap& Map() {
        LevelMap* map = Engine::FindObjectOfType<LevelMap>();
        EXPECT_TRUE(map);
        return *map;
    }
    // The screen point of a point of the map's window (fractions of it, from its top-left).
    static Platform::Vec2 InWindow(float x, float y) {
        // Touches are given in screen points while the window's rectangle is in canvas units,
        // hence the conversion at the end. For example, (0.5, 0.3) is halfway across and three
        // tenths of the way down.
        Engine::GameObject* window = Map().viewport;
        const Engine::Rect rect = window->GetComponent<Engine::RectTransform>()->CanvasRect();
        return window->GetComponentInParent<Engine::Canvas>()->CanvasToScreen(
            {rect.x + rect.width * x, rect.y + rect.height * y});
    }
};

TEST_F(LevelMapTest, EachLevelShowsItsStateAndTheMapStartsOnTheCurrentOne) {
    struct Case {
        const char* name;
        const char* file;  // empty: a new player
        std::vector<State> states;
        // Matched to states by index, so both lists need the same length. They may stop short of
        // twelve; the nodes after them are not checked.
        std::vector<int> stars;
        int current;
        bool endShown;
    };
    // With "Level" 2, nodes 0 and 1 are won, node 2 is open and node 3 is locked. With "Level" 12
    // there is no node 12, so the current one stays at the last index, 11. A won level without an
    // entry in "LevelStars" shows no stars but still counts as won.
    const Case cases[] = {
        {"a new player", "", {State::Open, State::Locked, State::Locked}, {0, 0, 0}, 0, false},
        {"stars recorded",
         R"({"Level": 2, "LostLevel": -10, "Coins": 100, "MaxScore": 0, "Stars": 4, "LevelStars": [3, 1]})",
         {State::Won, State::Won, State::Open, State::Locked},
         {3, 1, 0, 0},
         2,
         false},
        {"an old file: won levels without stars recorded",
         R"({"Level": 7, "LostLevel": -10, "Coins": 100, "MaxScore": 0, "Stars": 12})",
         {State::Won, State::Won, State::Won, State::Won, State::Won, State::Won, State::Won, State::Open},
         {0, 0, 0, 0, 0, 0, 0, 0},
         7,
         false},
        {"every level won",
         R"({"Level": 12, "LostLevel": -10, "Coins": 100, "MaxScore": 0, "Stars": 20, "LevelStars": [2]})",
         {State::Won, State::Won, State::Won, State::Won, State::Won, State::Won, State::Won, State::Won,
          State::Won, State::Won, State::Won, State::Won},
         {2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         11,
         true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Restart keeps the saved files, so the previous case's progress has to be removed by
        // hand. The levels set in SetUp stay in force, because Restart does not clear resource
        // overrides.
        Restart();
        std::filesystem::remove(dataDir / "PlayerData");
        if (*test.file) {
            SaveProgress(test.file);
        }
        OpenMenu();
        LevelMap& map = Map();
        ASSERT_EQ(map.NodeCount(), 12);
        for (size_t i = 0; i < test.states.size(); ++i) {
            EXPECT_EQ(map.StateOf(static_cast<int>(i)), test.states[i]) << i;
            EXPECT_EQ(map.ShownStars(static_cast<int>(i)), test.stars[i]) << i;
        }
        EXPECT_EQ(map.CurrentIndex(), test.current);
        EXPECT_TRUE(map.IsInWindow(test.current));
        EXPECT_TRUE(map.IsShown(test.current));
        // Nodes far from the window are switched off.
        const int far = test.current < 6 ? 11 : 0;
        // The node picked is at least six away from the current one: for current 7 it is node 0,
        // for current 0 it is node 11.
        EXPECT_FALSE(map.IsShown(far));
        EXPECT_FALSE(Engine::Ui::FindButton(map.NodeName(far)));
        // The end of the levels: said once the menu is up, with the stars collected of those possible.
        const EndPanel* end = Engine::FindObjectOfType<EndPanel>();
        EXPECT_EQ(end != nullptr, test.endShown);
        if (end) {
            // The 36 is twelve levels of three stars. The 20 comes from the saved "Stars" total,
            // not from adding up "LevelStars", which holds only a 2 here.
            EXPECT_EQ(end->starsText->Text(), "20 of 36 stars");
            EXPECT_EQ(end->inviteText->Text(), "Play levels again for the stars still missing");
        }
    }
}

TEST_F(LevelMapTest, TheMapScrollsByTouchWithInertiaAndByTheWheelAndATapOpensAPreview) {
    SaveProgress(R"({"Level": 0, "LostLevel": -10, "Coins": 100, "MaxScore": 0})");
    OpenMenu();
    LevelMap& map = Map();
    ASSERT_GT(map.MaxScroll(), 0);
    EXPECT_EQ(map.Scroll(), 0);  // the first level is at the bottom

    // The wheel turned up shows the levels above.
    backend->Wheel({0, 2});
    backend->Step();
    // Two notches move the map two wheel steps, or as far as it goes if that is less.
    EXPECT_FLOAT_EQ(map.Scroll(), std::min(2 * map.wheelStep, map.MaxScroll()));
    // Five notches down is more than the two up, so this also checks that the scroll stops at 0.
    backend->Wheel({0, -5});
    backend->Step();
    EXPECT_EQ(map.Scroll(), 0);

    // A flick down: the path follows the finger, then glides on and comes to rest.
    Platform::Vec2 at = InWindow(0.5f, 0.3f);
    backend->TouchDown(0, at);
    backend->Step();
    // One move of 25 pixels per frame, 150 in all, so the map sees a finger in motion when it is
    // let go.
    for (int i = 0; i < 6; ++i) {
        at.y += 25;
        backend->TouchMove(0, at);
        backend->Step();
    }
    // Read before the finger lifts, so any gain after it comes from the glide alone.
    const float released = map.Scroll();
    EXPECT_GT(released, 0);
    backend->TouchUp(0, at);
    backend->Step(3);
    EXPECT_GT(map.Scroll(), released);
    EXPECT_TRUE(backend->RunUntil([&map] { return !map.Moving(); }, 5));
    const float rest = map.Scroll();
    backend->Step(10);
    EXPECT_EQ(map.Scroll(), rest);
    // The flick over a node opened nothing.
    EXPECT_FALSE(Engine::FindObjectOfType<LevelPreviewPanel>());

    // A tap on a locked level does nothing; on the open one it shows the preview.
    map.SetScroll(0);
    backend->Step();
    // Node names take zero-based indexes, so this is level 2. The click itself succeeds because
    // the button is there; it is the locked level that opens nothing.
    ASSERT_TRUE(Engine::Ui::ClickButton(map.NodeName(1)));
    EXPECT_FALSE(Engine::FindObjectOfType<LevelPreviewPanel>());
    ASSERT_TRUE(Engine::Ui::ClickButton(map.NodeName(0)));
    const LevelPreviewPanel* preview = Engine::FindObjectOfType<LevelPreviewPanel>();
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->title->Text(), "LEVEL 1");
    EXPECT_EQ(preview->movesText->Text(), "30 MOVES");
    EXPECT_EQ(preview->bestText->Text(), "Not won yet");
    EXPECT_TRUE(preview->objectives[0].object->ActiveSelf());
    // The "Tiny" target asks for 4 of the first tile and 0 of the rest, so only one objective is
    // shown.
    EXPECT_EQ(preview->objectives[0].count->Text(), "4");
    EXPECT_FALSE(preview->objectives[1].object->ActiveSelf());
    // While it is open the map stays still under it.
    backend->Wheel({0, 3});
    backend->Step();
    EXPECT_EQ(map.Scroll(), 0);
    // Escape closes it, and the map scrolls again.
    backend->PressKey(Engine::Key::Escape);
    backend->Step(2);
    EXPECT_FALSE(Engine::FindObjectOfType<LevelPreviewPanel>());
    backend->Wheel({0, 1});
    backend->Step();
    EXPECT_GT(map.Scroll(), 0);
}

// The player's own level is the third, so playing level 2 is a replay. Its star scores limit a win
// to one or two stars, which beats a recorded 0 but not a recorded 3.
TEST_F(LevelMapTest, AReplayKeepsOnlyABetterResultAndLeavesThePlayOrder) {
    struct Case {
        const char* name;
        const char* levelStars;
        bool better;
    };
    const Case cases[] = {
        {"no stars recorded yet: any win is better", "[3, 0]", true},
        {"three stars recorded: a one- or two-star win is not", "[3, 3]", false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Restart();
        // Restart leaves this list alone, so events from the previous case would otherwise fail
        // the check that it is empty.
        analytics.clear();
        const std::string before =
            std::string(
                R"({"Level": 2, "LostLevel": -10, "Coins": 100, "MaxScore": 0, "Stars": 6, "LevelStars": )") +
            test.levelStars + "}";
        SaveProgress(before);
        // Presses the node, then the preview's play button, then starts the level; the 1.5 seconds
        // let the game scene come up. The last wait leaves time for the win panel before the run
        // quits.
        OpenMenu(R"({"button": "Level2"}, {"wait": 0.2}, {"button": "PlayLevel"}, {"wait": 1.5},
                    {"button": "Start"}, {"autoTap": 30}, {"wait": 2.5}, {"quit": true})");
        ASSERT_TRUE(HasLine("popup Win")) << lines.str();
        const WinPanel* panel = Engine::FindObjectOfType<WinPanel>();
        ASSERT_TRUE(panel);
        const int stars = panel->EarnedStars();
        // The table's expectations hold only for one or two stars, so any other result stops the
        // test here.
        ASSERT_GE(stars, 1);
        ASSERT_LE(stars, 2);
        EXPECT_EQ(panel->level->Text(), "LEVEL 2");
        EXPECT_EQ(panel->IsNewBest(), test.better);
        EXPECT_EQ(panel->newBest->ActiveSelf(), test.better);

        // A better result is saved, the play order as it was; a result that is not changes nothing.
        const std::string saved = SavedFile("PlayerData");
        if (test.better) {
            // The comma in the searched text makes the match exact: 2, not 20.
            EXPECT_NE(saved.find(R"("Level": 2,)"), std::string::npos) << saved;
            EXPECT_NE(saved.find("\"LevelStars\": [3," + std::to_string(stars) + "]"), std::string::npos)
                << saved;
            // Level 2 had no stars before, so the total grows by all those earned: with two stars,
            // 6 becomes 8.
            EXPECT_NE(saved.find("\"Stars\": " + std::to_string(6 + stars)), std::string::npos) << saved;
        } else {
            EXPECT_EQ(saved, before);
        }
        EXPECT_TRUE(analytics.empty());  // a replay is no new level completed
        // Next goes on with the player's own level.
        ASSERT_TRUE(launcher->NextLevel().Chosen());
        EXPECT_FALSE(launcher->NextLevel().Chosen()->IsReplay());
        EXPECT_EQ(launcher->NextLevel().Chosen()->Id(), 3);
    }
}

// A "Level" of 12 points past the last row, so there is no next level in order. The end panel
// comes up over the menu and has to be left through its button before Play is pressed.
TEST_F(LevelMapTest, AfterTheLastLevelPlayReplaysItInsteadOfARandomLevel) {
    SaveProgress(R"({"Level": 12, "LostLevel": 5, "Coins": 100, "MaxScore": 0, "Stars": 30})");
    OpenMenu(R"({"button": "ToTheMap"}, {"wait": 0.5}, {"button": "Play"}, {"wait": 1}, {"quit": true})");
    EXPECT_TRUE(LinesInOrder({"scene 1", "popup End", "scene 2"}));
    ASSERT_TRUE(launcher->NextLevel().Chosen());
    EXPECT_TRUE(launcher->NextLevel().Chosen()->IsReplay());
    EXPECT_EQ(launcher->NextLevel().Chosen()->Id(), 12);
    EXPECT_TRUE(
        log.Sink().Contains(Platform::LogLevel::Info, "Every level is won; the last level is played again"));
}

}  // namespace
