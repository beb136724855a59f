/*
 * Checks how the referee turns a list of target amounts into objectives, sends removed tiles off
 * and decides the win. SendOff makes the view fly or crush, and Collect counts the tile by its id;
 * the two are separate steps. Objectives live in the run's shared Info, where the tests read them
 * and attach an entry to fly to. A recording view notes which animation was asked for, in place of
 * playing it.
 */
#include "logic/rules/UniqueReferee.h"

#include <gtest/gtest.h>

#include "logic/core/GameInfo.h"
#include "logic/core/RefereeModel.h"
#include "logic/core/RunContext.h"
#include "logic/presentation/ObjectiveDestination.h"
#include "logic/presentation/TileView.h"
#include "logic/tiles/Tile.h"
#include "platform/services/Log.h"

namespace {

// A view that records how it was sent off.
class RecordingView : public TileView {
public:
    // Init is called in the body because art is a member and does not exist yet while the base is
    // constructed. The view is given the address of its own art, or null to stand for a tile
    // without any.
    RecordingView(RunContext& run, int id, bool withArt)
        : TileView(run), art{id, "", Platform::Color::White()} {
        Init(withArt ? &art : nullptr, std::make_shared<MatchCore::Tile>(id, 0, 0));
    }

    void OnClick() override {}
    void Highlight(bool) override {}
    void PlayMoveToPositionAnimation() override {}
    void PlayCrushAnimation() override { crushed = true; }
    void PlayFlyAnimation(const Platform::Vec3& destination) override {
        flew = true;
        flyTo = destination;
    }
    void PlaySuperElementCreationAnimation() override {}
    void PlaySuperElementExplosionAnimation() override {}

    TileSharedData art;
    bool crushed = false;
    bool flew = false;
    Platform::Vec3 flyTo;
};

// The fixed point has different x and y, so a test can tell that the view was given this entry's
// destination.
class Entry : public ObjectiveDestination {
public:
    Platform::Vec3 FlyDestination() const override { return {1.5f, -2.0f, 0.0f}; }
};

class UniqueRefereeTest : public ::testing::Test {
protected:
    // What the run does with a removed tile: its view sent off, then the tile counted.
    static void Remove(UniqueReferee& referee, RecordingView& view) {
        // SendOff goes first because it looks at the amount before this tile is counted. At 4 of 5
        // the tile still flies; counted first, it would meet a full objective and crush.
        referee.SendOff(&view);
        referee.Collect(view.TileData()->Id());
    }

    // The index is the place in the list of objectives, not the tile id, and a referee must have
    // been built first, since the list is null until then.
    ObjectiveModel& Objective(size_t index) { return *run.Info.Targets->TargetModels->at(index); }

    RunContext run;
};

TEST_F(UniqueRefereeTest, OneObjectivePerPositiveTarget) {
    EXPECT_FALSE(run.Info.Targets->TargetModels);  // no list before the referee
    // The position in the list is the tile id. Zero and negative amounts make no objective, so
    // only ids 1 and 3 remain, in that order.
    UniqueReferee referee(run, {0, 5, 0, 3, -2});
    EXPECT_EQ(referee.Model(), run.Info.Targets);
    ASSERT_EQ(run.Info.Targets->TargetModels->size(), 2u);
    EXPECT_EQ(Objective(0).Id, 1);
    EXPECT_EQ(Objective(0).TargetAmount, 5);
    EXPECT_EQ(Objective(0).CurrentAmount(), 0);
    EXPECT_EQ(Objective(1).Id, 3);
    EXPECT_EQ(Objective(1).TargetAmount, 3);
    EXPECT_FALSE(referee.WinCondition());

    // Id 0 has a target of zero and so no objective: the tile crushes and the count of id 1 stays.
    RecordingView other(run, 0, true);
    Remove(referee, other);
    EXPECT_TRUE(other.crushed);
    EXPECT_FALSE(other.flew);
    EXPECT_EQ(Objective(0).CurrentAmount(), 0);
}

TEST_F(UniqueRefereeTest, ExtraTilesOfAMetObjectiveCrushAndAreClamped) {
    UniqueReferee referee(run, {0, 5});
    Entry entry;
    Objective(0).View = &entry;
    // One short of the target: the first tile fills the last place and flies, the second finds the
    // objective met and crushes.
    Objective(0).SetCurrentAmount(4);
    int changes = 0;
    struct Counter {
        int* changes;
        void OnChanged() { ++*changes; }
    } counter{&changes};
    // Subscribed after the amount was set to 4, so that write is not among the changes counted.
    Objective(0).OnCurrentAmountChanged.Subscribe(&counter, &Counter::OnChanged);

    RecordingView first(run, 1, true);
    RecordingView second(run, 1, true);
    Remove(referee, first);
    Remove(referee, second);
    EXPECT_TRUE(first.flew);
    EXPECT_FLOAT_EQ(first.flyTo.x, 1.5f);
    EXPECT_FLOAT_EQ(first.flyTo.y, -2.0f);
    EXPECT_FALSE(first.crushed);
    EXPECT_TRUE(second.crushed);
    EXPECT_FALSE(second.flew);
    EXPECT_EQ(Objective(0).CurrentAmount(), 5);
    EXPECT_EQ(changes, 2);  // also the write that leaves 5 at 5
    EXPECT_TRUE(referee.WinCondition());
}

TEST_F(UniqueRefereeTest, WinWhenNothingRemains) {
    // With no positive target the list exists but is empty, and an empty list counts as won.
    UniqueReferee none(run, {0, -1, 0});
    EXPECT_TRUE(run.Info.Targets->TargetModels->empty());
    EXPECT_TRUE(none.WinCondition());
    UniqueReferee empty(run, {});
    EXPECT_TRUE(empty.WinCondition());

    UniqueReferee referee(run, {2, 1});
    Entry entry;
    Objective(0).View = &entry;
    Objective(1).View = &entry;
    // The amounts still needed for ids 0 and 1 go from 2 and 1 to 1 and 1, then 1 and 0, then 0
    // and 0. The win must stay false before each removal and hold only after the last.
    for (int id : {0, 1, 0}) {
        EXPECT_FALSE(referee.WinCondition());
        RecordingView view(run, id, true);
        Remove(referee, view);
        EXPECT_TRUE(view.flew);
    }
    EXPECT_TRUE(referee.WinCondition());
}

TEST_F(UniqueRefereeTest, ViewsWithoutArtUseTheirTilesId) {
    UniqueReferee referee(run, {0, 0, 4});
    Entry entry;
    Objective(0).View = &entry;
    // Without art there is no shared data to read an id from, so the match with objective 2 must
    // come from the tile itself.
    RecordingView view(run, 2, false);
    ASSERT_EQ(view.SharedData(), nullptr);
    Remove(referee, view);
    EXPECT_TRUE(view.flew);
    EXPECT_EQ(Objective(0).CurrentAmount(), 1);
}

TEST_F(UniqueRefereeTest, AnObjectiveWithoutAnEntryCrushesButCounts) {
    // The objective's View is left unset, so there is no destination, but Collect does not depend
    // on one.
    UniqueReferee referee(run, {3});
    RecordingView view(run, 0, true);
    Remove(referee, view);
    EXPECT_TRUE(view.crushed);
    EXPECT_FALSE(view.flew);
    EXPECT_EQ(Objective(0).CurrentAmount(), 1);
}

TEST_F(UniqueRefereeTest, TheDisappearingViewLeavesTheSelection) {
    UniqueReferee referee(run, {1});
    std::vector<TileView*> deselected;
    struct Recorder {
        std::vector<TileView*>* out;
        void OnDeselected(TileView* const& view) { out->push_back(view); }
    } recorder{&deselected};
    run.Events.TileDeselected->Subscribe(&recorder, &Recorder::OnDeselected);
    RecordingView view(run, 0, true);
    Remove(referee, view);
    // Exactly one notice, carrying the very view that was sent off.
    EXPECT_EQ(deselected, std::vector<TileView*>{&view});
}

TEST_F(UniqueRefereeTest, ASentOffViewCountsNothingAndACollectedTileNeedsNoView) {
    UniqueReferee referee(run, {0, 2});
    RecordingView view(run, 1, true);
    referee.SendOff(&view);
    EXPECT_TRUE(view.crushed);  // the objective has no entry to fly to
    EXPECT_EQ(Objective(0).CurrentAmount(), 0);
    // The 0 in the middle has no objective and changes nothing; the two 1s reach the target of 2.
    for (int id : {1, 0, 1}) {
        referee.Collect(id);
    }
    EXPECT_EQ(Objective(0).CurrentAmount(), 2);
    EXPECT_TRUE(referee.WinCondition());
}

TEST_F(UniqueRefereeTest, ANewRefereeReplacesTheList) {
    UniqueReferee first(run, {1, 1});
    UniqueReferee second(run, {0, 0, 0, 7});
    ASSERT_EQ(run.Info.Targets->TargetModels->size(), 1u);
    EXPECT_EQ(Objective(0).Id, 3);
    EXPECT_FALSE(first.WinCondition());  // both read the shared model
}

TEST_F(UniqueRefereeTest, ANullViewIsIgnored) {
    // The capture must exist before the null is passed, so that the one line logged about it lands
    // here.
    ScopedLogCapture capture;
    UniqueReferee referee(run, {1});
    referee.SendOff(nullptr);
    EXPECT_EQ(Objective(0).CurrentAmount(), 0);
    EXPECT_EQ(capture.Sink().Lines().size(), 1u);
}

}  // namespace
