/*
 * Scene tests that launch the game with a fixed seed, tap board tiles through the backend and
 * check what the tutorial, its hand, the move counter and the objectives do in answer. The run's
 * gate is the signal the tests steer by: a tile set in it means a step is waiting for a tap, and
 * that tile is the one to tap. A test first calls StartTutorial, which fills the pointers the
 * checks read, then alternates taps with NextStep until play is handed back.
 */
#include <gtest/gtest.h>

#include "BoardTokens.h"
#include "SceneFixture.h"
#include "game/presentation/BoardTileView.h"
#include "game/presentation/TileTapView.h"
#include "game/rules/TutorialHand.h"
#include "game/rules/TutorialHandler.h"
#include "logic/board/GridModel.h"
#include "logic/board/super/SuperElement.h"
#include "logic/core/Container.h"
#include "logic/core/GameEvents.h"
#include "logic/core/GameInfo.h"
#include "logic/core/ObjectiveModel.h"
#include "logic/core/RefereeModel.h"
#include "logic/core/RunContext.h"
#include "logic/core/TutorialGate.h"
#include "platform/engine/GameObject.h"

// The first-level tutorial on the shipped first level (a fresh player), played through the real input
// path.
namespace {

// The two pointers belong to the current launch. A test that calls Restart() must call
// StartTutorial again before using them, as the loops below do.
class TutorialTest : public SceneTest {
protected:
    // The first level for a new player, with this seed (and these launcher options); waits for the
    // tutorial's first step.
    void StartTutorial(int seed, std::vector<std::string> arguments = {}) {
        arguments.insert(arguments.end(), {"--seed", std::to_string(seed)});
        // The script's last entry is a long wait, so after Start is pressed the taps come from the
        // test alone.
        Launch(R"([{"wait": 1.0}, {"button": "Start"}, {"wait": 600}])", std::move(arguments));
        // A failed ASSERT returns from this helper only, not from the test, so callers wrap the
        // call in ASSERT_NO_FATAL_FAILURE to stop before using null pointers.
        ASSERT_TRUE(backend->RunUntil([] { return SceneRun().Gate.tile != nullptr; }, 5));
        tutorial = Engine::FindObjectOfType<TutorialHandler>();
        hand = Engine::FindObjectOfType<TutorialHand>(true);
        ASSERT_TRUE(tutorial && hand);
    }
    void TapCell(int row, int column) {
        ASSERT_TRUE(backend->TapWorld(SceneRun().Geometry.GetTilePosition(row, column)));
        // The steps run before returning, so a caller can check the result of the tap on its next
        // line.
        backend->Step(2);
    }
    void TapTile(const MatchCore::TilePtr& tile) { TapCell(tile->Row(), tile->Column()); }
    // Waits for the next step, or for the end of the tutorial (false then).
    bool NextStep() {
        // ASSERT needs a void function, hence EXPECT here. A timeout records a failure and still
        // returns false, so loops on NextStep end. Call it once the last tap has been processed: a
        // tile still in the gate would end the wait at once.
        EXPECT_TRUE(backend->RunUntil(
            [] {
                return SceneRun().Gate.tile != nullptr ||
                       SceneRun().Info.GameState->Value() == GameStates::Started;
            },
            5));
        return SceneRun().Gate.tile != nullptr;
    }
    // Null means that no objective has this id, which the tests use as a check in itself.
    static ObjectiveModel* ObjectiveFor(int id) {
        for (const auto& objective : *SceneRun().Info.Targets->TargetModels) {
            if (objective->Id == id) {
                return objective.get();
            }
        }
        return nullptr;
    }
    static bool HandOn(const TutorialHand& hand, const MatchCore::TilePtr& tile) {
        const Platform::Vec3 cell = SceneRun().Geometry.GetTilePosition(tile->Row(), tile->Column());
        // The limit is on the squared distance, so the hand must be within 0.001 of the cell: an
        // offset of 0.0005 gives 2.5e-7 and passes, 0.002 gives 4e-6 and fails.
        return (hand.Owner().Position() - cell).SqrMagnitude() < 1e-6f && hand.Owner().ActiveSelf();
    }
    static bool Lit(const TutorialHandler& tutorial, const MatchCore::TilePtr& tile) {
        const auto& lit = tutorial.Spotlit();
        return std::find(lit.begin(), lit.end(), tile) != lit.end();
    }
    // Null both when the tile has no view and when its first view is not a TileTapView, so check
    // the result before dereferencing it.
    static TileTapView* TapViewOf(const MatchCore::TilePtr& tile) {
        auto views = BoardTileView::FindViews({tile});
        return views.empty() ? nullptr : dynamic_cast<TileTapView*>(views.front());
    }

    TutorialHandler* tutorial = nullptr;
    TutorialHand* hand = nullptr;
};

TEST_F(TutorialTest, UnderTheTapRuleThreeTilesOfAnObjectiveAreTappedOneAfterAnotherAndCollected) {
    for (const int seed : {5, 6, 7}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        Restart();
        ASSERT_NO_FATAL_FAILURE(StartTutorial(seed, {"--rules", "tap"}));
        EXPECT_NE(tutorial->captionText->Text().find("three"), std::string::npos)
            << tutorial->captionText->Text();
        // A copy, because the list is still needed after taps have moved the tutorial on.
        const std::vector<MatchCore::TilePtr> lit = tutorial->Spotlit();
        ASSERT_EQ(lit.size(), 3u);
        const int id = lit.front()->Id();
        for (const auto& tile : lit) {
            EXPECT_EQ(tile->Id(), id);
        }
        ObjectiveModel* objective = ObjectiveFor(id);
        ASSERT_NE(objective, nullptr) << "id " << id << " is no objective";
        const int remaining = objective->RemainingAmount();
        const int moves = SceneRun().Info.Moves->Value();

        for (int tap = 0; tap < 3; ++tap) {
            // The hand is on a lit tile not selected yet; the tiles tapped so far stay selected and lit.
            const MatchCore::TilePtr pointed = SceneRun().Gate.tile;
            ASSERT_TRUE(pointed);
            EXPECT_TRUE(Lit(*tutorial, pointed));
            EXPECT_TRUE(HandOn(*hand, pointed));
            ASSERT_NE(TapViewOf(pointed), nullptr);
            EXPECT_FALSE(TapViewOf(pointed)->IsSelected());
            if (tap == 1) {
                // The tile already selected is not undone by a second tap: the hand answers instead.
                const int nudges = hand->Nudges();
                // Only one tile has been tapped by now, so this relies on the hand having pointed
                // at lit.front() first.
                TapTile(lit.front());
                EXPECT_TRUE(TapViewOf(lit.front())->IsSelected());
                EXPECT_EQ(hand->Nudges(), nudges + 1);
                EXPECT_EQ(SceneRun().Gate.tile, pointed);
            }
            TapTile(pointed);
            // The third tap is left out because it completes the set: the tile is collected and
            // the move is spent.
            if (tap < 2) {
                EXPECT_TRUE(TapViewOf(pointed)->IsSelected());
                EXPECT_EQ(SceneRun().Info.Moves->Value(), moves);
            }
        }
        // The third tap collected the three: one move, three tiles off the objective, play handed back.
        EXPECT_EQ(SceneRun().Info.Moves->Value(), moves - 1);
        EXPECT_EQ(objective->RemainingAmount(), remaining - 3);
        EXPECT_FALSE(NextStep());
        EXPECT_EQ(tutorial->Times(), 1);
        EXPECT_FALSE(SceneRun().Gate.isActive);
    }
}

TEST_F(TutorialTest, ATapOnAnyTileOfTheLitGroupBlastsTheGroup) {
    ASSERT_NO_FATAL_FAILURE(StartTutorial(11));
    const std::vector<MatchCore::TilePtr> lit = tutorial->Spotlit();
    ASSERT_GE(lit.size(), 3u);
    // Plain coordinates outlive the restarts below, while the tiles belong to this launch. The
    // same seed has to light the same group each time for them to stay valid.
    std::vector<std::pair<int, int>> cells;
    for (const auto& tile : lit) {
        cells.emplace_back(tile->Row(), tile->Column());
    }
    for (const auto& [row, column] : cells) {
        SCOPED_TRACE(testing::Message() << "tap on " << row << ", " << column);
        Restart();
        ASSERT_NO_FATAL_FAILURE(StartTutorial(11));
        int blasted = 0;
        // Declared after blasted, so it is destroyed first and its callback never outlives the
        // variable it writes to.
        ScopedSubscription matches(
            *SceneRun().Events.Matches,
            [&blasted](const std::vector<MatchCore::Match>& batch) { blasted = batch.front().Count(); });
        // A tile outside the group is turned away, and the hand shows it.
        const int nudges = hand->Nudges();
        // Finds the first cell of column 0 that the gate refuses. If it accepted them all, nothing
        // would be tapped and the nudge check below would fail.
        for (int r = 0; r < SceneRun().Container.Model->Rows(); ++r) {
            if (!SceneRun().Gate.Accepts(r, 0)) {
                TapCell(r, 0);
                break;
            }
        }
        EXPECT_EQ(hand->Nudges(), nudges + 1);
        EXPECT_EQ(blasted, 0);
        const int moves = SceneRun().Info.Moves->Value();
        TapCell(row, column);
        // The count does not depend on which tile was tapped: a group of 5 gives five rounds, each
        // blasting 5 for one move.
        EXPECT_EQ(blasted, static_cast<int>(cells.size()));
        EXPECT_EQ(SceneRun().Info.Moves->Value(), moves - 1);
        EXPECT_EQ(tutorial->Times(), 1);
    }
}

TEST_F(TutorialTest, AMoveThatMakesASuperElementIsFollowedByAStepThatFiresIt) {
    // Seed 11: the first group is big enough for a bomb.
    ASSERT_NO_FATAL_FAILURE(StartTutorial(11));
    EXPECT_EQ(tutorial->Shown(), TutorialHandler::Step::Group);
    EXPECT_EQ(tutorial->detailText->Text(), "A group this big leaves a bomb");
    EXPECT_TRUE(tutorial->detailText->Owner().ActiveSelf());
    // Its tiles show the badge of what they make, drawn over the spotlight's plates.
    for (BoardTileView* view : BoardTileView::FindViews(tutorial->Spotlit())) {
        ASSERT_TRUE(view->ShowsHint());
        // rfind with position 0 tries only the start of the string, so this is a prefix test and
        // whatever follows "super/Bomb_" is accepted.
        EXPECT_EQ(view->hintRenderer->Sprite().rfind("super/Bomb_", 0), 0u) << view->hintRenderer->Sprite();
        EXPECT_GT(view->hintObject->GetComponent<Engine::SpriteRenderer>()->SortOrder,
                  tutorial->spotSortOrder);
        EXPECT_GT(view->hintRenderer->SortOrder, tutorial->spotSortOrder);
    }
    // Only the id is kept, as the objectives are checked after the group is gone.
    std::vector<int> litIds{tutorial->Spotlit().front()->Id()};
    TapTile(SceneRun().Gate.tile);

    ASSERT_TRUE(NextStep());
    ASSERT_EQ(tutorial->Shown(), TutorialHandler::Step::Super);
    const MatchCore::TilePtr bomb = SceneRun().Gate.tile;
    ASSERT_TRUE(bomb->SuperElement());
    EXPECT_EQ(bomb->SuperElement()->Type(), SuperElements::SuperElementType::Bomb);
    EXPECT_EQ(tutorial->Spotlit(), std::vector<MatchCore::TilePtr>{bomb});
    EXPECT_TRUE(HandOn(*hand, bomb));
    EXPECT_EQ(tutorial->captionText->Text(), "Tap the bomb you just made");
    EXPECT_EQ(tutorial->detailText->Text(), "It blasts the tiles around it");
    int fired = 0;
    // The event is static and the listener holds a reference to a local, so it must be removed
    // before the test ends. An ASSERT placed before RemoveListener could skip that.
    auto firing = BoardTileView::SuperFired.AddListener([&fired](MatchCore::TilePtr) { ++fired; });
    const int moves = SceneRun().Info.Moves->Value();
    TapTile(bomb);
    backend->RunSeconds(0.5);
    BoardTileView::SuperFired.RemoveListener(firing);
    EXPECT_GE(fired, 1);
    EXPECT_EQ(SceneRun().Info.Moves->Value(), moves - 1);
    EXPECT_EQ(tutorial->Times(), 1);  // the super element's step is not a group step

    // Then the second group step, and play: every group lit was of an objective's id.
    while (NextStep()) {
        if (tutorial->Shown() == TutorialHandler::Step::Group) {
            litIds.push_back(tutorial->Spotlit().front()->Id());
        }
        TapTile(SceneRun().Gate.tile);
    }
    // Two group steps were counted, the first group and the one after the bomb; the bomb's own
    // step adds nothing.
    EXPECT_EQ(tutorial->Times(), 2);
    for (const int id : litIds) {
        EXPECT_NE(ObjectiveFor(id), nullptr) << "id " << id;
    }
    EXPECT_FALSE(tutorial->fader->ActiveSelf());
    EXPECT_FALSE(tutorial->caption->ActiveSelf());
}

}  // namespace
