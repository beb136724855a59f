/*
 * Checks tweens and sequences by stepping whole frames and comparing the target's values with
 * those expected at that time. Frames last 1/60 s, so 15 frames are a quarter of a second, and the
 * tests turn counts into times that way. They cover easing, the timeline of a sequence, loops,
 * killing, shakes and what happens when a target is destroyed. ActiveCount and the handles'
 * IsActive show whether finished or killed work has really left the system.
 */
#include "EngineFixture.h"

#include <cmath>

#include "platform/services/Random.h"

using Engine::GameObject;
using Engine::Tweens;
using Platform::Vec3;

namespace {

class TweenFixture : public EngineTest {
protected:
    // Made by a member initializer, which runs after the EngineTest base has been constructed, so
    // whatever that constructor sets up is already in place.
    GameObject* object = GameObject::Create("Target");
    // Tweens made between frames have played n/60 s after n frames.
    void Frames(int n) { backend.Step(n); }
};

}  // namespace

TEST_F(TweenFixture, TweenValuesAtKnownTimesForEachEase) {
    const struct {
        Engine::Ease ease;
    } cases[] = {
        {Engine::Ease::Linear}, {Engine::Ease::InQuad}, {Engine::Ease::OutCubic}, {Engine::Ease::InCirc}};
    for (const auto& c : cases) {
        SCOPED_TRACE(Engine::ToString(c.ease));
        // The previous case left the object at x = 6, and a move starts from the current value, so
        // without the reset there would be no distance to cover.
        object->SetLocalPosition({0, 0, 0});
        Tweens::LocalMove(*object, {6, 0, 0}, 1.0).SetEase(c.ease);
        Frames(15);  // 0.25 s
        // Start 0, target 6 and a quarter of the time: Linear gives 1.5, and the other eases bend
        // just the fraction, not the distance.
        EXPECT_NEAR(object->LocalPosition().x, 6 * Engine::Evaluate(c.ease, 0.25f), 1e-4f);
        Frames(45);  // 1.0 s
        EXPECT_FLOAT_EQ(object->LocalPosition().x, 6.0f);
        // A finished tween must remove itself; a leftover would pull on the same object during the
        // next case.
        EXPECT_EQ(Tweens::ActiveCount(), 0);
    }
}

TEST_F(TweenFixture, UserCurveEasesTheProgress) {
    const Engine::AnimationCurve overshoot({{0, 0, 0, 0}, {0.5f, 1.5f, 0, 0}, {1, 1, 0, 0}});
    Tweens::Scale(*object, 2.0f, 1.0).SetEase(overshoot);
    Frames(30);  // 0.5 s
    // The curve peaks at 1.5 at half time. The scale goes from 1 to 2, so the value is 1 + (2 - 1)
    // * 1.5 = 2.5, beyond the target: eased progress is not clamped to 1.
    EXPECT_NEAR(object->LocalScale().x, 1 + 1.5f, 1e-4f);
    Frames(30);
    EXPECT_FLOAT_EQ(object->LocalScale().x, 2.0f);
}

TEST_F(TweenFixture, SequenceTimingWithJoinAppendPauseAndCallback) {
    std::vector<double> callbacks;
    auto* sprite = object->AddComponent<Engine::SpriteRenderer>();
    Engine::Sequence sequence = Tweens::NewSequence();
    // Join starts together with the tween appended before it, while Append starts where the
    // sequence ends so far. Move and scale thus run from 0 to 0.5 s, the fade from 0.5 to 0.75 s
    // and the pause to 1.0 s, where the callback sits without adding any time.
    sequence.Append(Tweens::LocalMove(*object, {1, 0, 0}, 0.5).SetEase(Engine::Ease::Linear))
        .Join(Tweens::Scale(*object, 0.0f, 0.5).SetEase(Engine::Ease::Linear))
        .Append(Tweens::Fade(*sprite, 0.0f, 0.25).SetEase(Engine::Ease::Linear))
        .AppendInterval(0.25)
        .AppendCallback([&callbacks] { callbacks.push_back(Engine::Time::Now()); });
    EXPECT_DOUBLE_EQ(sequence.Duration(), 1.0);
    const double start = Engine::Time::Now();
    Frames(15);  // 0.25 s in: move and scale half way, fade not begun
    EXPECT_NEAR(object->LocalPosition().x, 0.5f, 1e-4f);
    EXPECT_NEAR(object->LocalScale().x, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(sprite->Alpha(), 1.0f);
    Frames(22);  // 0.6167 s: the fade is a little under half way
    EXPECT_FLOAT_EQ(object->LocalPosition().x, 1.0f);
    // 37 frames are 0.6167 s, of which 0.1167 s belong to the 0.25 s fade, so alpha is about 1 -
    // 0.467 = 0.533.
    EXPECT_NEAR(sprite->Alpha(), 1 - (0.6166667f - 0.5f) / 0.25f, 1e-3f);
    Frames(8);  // 0.75 s: fade done, the pause runs
    EXPECT_NEAR(sprite->Alpha(), 0.0f, 1e-4f);
    EXPECT_TRUE(callbacks.empty());
    EXPECT_TRUE(sequence.IsActive());
    Frames(15);  // 1.0 s
    ASSERT_EQ(callbacks.size(), 1u);
    // The callback stored the engine's own time, so the difference shows it ran on the frame that
    // reached 1.0 s and not a frame later.
    EXPECT_NEAR(callbacks[0] - start, 1.0, 1e-6);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(TweenFixture, EndlessLoopRestartsFromTheFirstValues) {
    auto* sprite = object->AddComponent<Engine::SpriteRenderer>();
    int callbacks = 0;
    Engine::Sequence hand = Tweens::NewSequence();
    // The two yoyo legs count in full towards the sequence: move out and back takes 1.0 s, the
    // fade ends at 1.25 s, and the pause and callback close the cycle at 1.5 s. A loop count of -1
    // repeats it until it is killed.
    hand.Append(Tweens::LocalMove(*object, {2, 0, 0}, 0.5)
                    .SetEase(Engine::Ease::Linear)
                    .SetLoops(2, Engine::LoopType::Yoyo))
        .Append(Tweens::Fade(*sprite, 0.0f, 0.25).SetEase(Engine::Ease::Linear))
        .AppendInterval(0.25)
        .AppendCallback([&callbacks] { ++callbacks; })
        .SetLoops(-1);
    Frames(30);  // 0.5 s: at the far end
    EXPECT_NEAR(object->LocalPosition().x, 2.0f, 1e-4f);
    Frames(30);  // 1.0 s: back
    EXPECT_NEAR(object->LocalPosition().x, 0.0f, 1e-4f);
    Frames(15);  // 1.25 s: faded out
    EXPECT_NEAR(sprite->Alpha(), 0.0f, 1e-4f);
    Frames(30);  // 1.75 s: the second cycle is 0.25 s in
    EXPECT_EQ(callbacks, 1);
    EXPECT_NEAR(sprite->Alpha(), 1.0f, 1e-4f) << "rewound to the first alpha";
    // A quarter second into the second cycle the half-second leg is half way to 2, so x is 1. The
    // rewind therefore restored the position as well as the alpha.
    EXPECT_NEAR(object->LocalPosition().x, 1.0f, 1e-3f);
    // Brings the total to 4.75 s, past the third callback at 4.5 s and well short of the fourth at
    // 6.0 s.
    Frames(60 * 3);
    EXPECT_EQ(callbacks, 3) << "at 1.5, 3.0 and 4.5 s";
    EXPECT_TRUE(hand.IsActive());
    hand.Kill();
    EXPECT_FALSE(hand.IsActive());
}

TEST_F(TweenFixture, KillWithoutCompletingLeavesTheValueAndSkipsTheCallback) {
    bool completed = false;
    Engine::Tween move =
        Tweens::LocalMove(*object, {4, 0, 0}, 1.0).SetEase(Engine::Ease::Linear).OnComplete([&] {
            completed = true;
        });
    // Half of the one-second move, which leaves x at 2. The 60 frames after the kill run past its
    // planned end, so a tween that was still alive would show by reaching 4.
    Frames(30);
    move.Kill();
    Frames(60);
    EXPECT_NEAR(object->LocalPosition().x, 2.0f, 1e-4f);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(move.IsActive());

    Engine::Tween other = Tweens::LocalMove(*object, {9, 0, 0}, 1.0).OnComplete([&] { completed = true; });
    // With true the tween jumps to its end value and runs OnComplete within the call, without a
    // frame in between.
    other.Kill(true);
    EXPECT_FLOAT_EQ(object->LocalPosition().x, 9.0f);
    EXPECT_TRUE(completed);
}

// A shake, random or not, draws nothing from the game's random source, so views never change a
// seeded game.
TEST_F(TweenFixture, ShakeEndsAtItsStartAndStaysWithinStrength) {
    for (const float randomness : {0.0f, 90.0f}) {
        SCOPED_TRACE(randomness);
        // Taken before the shake is created, so random numbers drawn at creation would be noticed
        // as well as those drawn while it plays.
        const Random::State game = Random::SaveState();
        object->SetLocalPosition({1, 2, 0});
        Engine::Tween shake = Tweens::ShakePosition(*object, 0.33, {1, 1, 1}, 10, randomness, false, true);
        float largest = 0;
        bool moved = false;
        // 0.33 s are 19.8 frames, so the shake is over by the 20th. The bound keeps a shake that
        // fails to end from hanging the test.
        for (int i = 0; i < 20 && shake.IsActive(); ++i) {
            Frames(1);
            const Vec3 p = object->LocalPosition();
            largest = std::max({largest, std::fabs(p.x - 1), std::fabs(p.y - 2)});
            moved = moved || p.x != 1;
        }
        EXPECT_FALSE(shake.IsActive());
        EXPECT_TRUE(moved);
        // Strength is 1 on each axis, so the bound is the length of the diagonal (1, 1), about
        // 1.414, plus a little for rounding.
        EXPECT_LE(largest, 1.0f * std::sqrt(2.0f) + 1e-5f);
        EXPECT_NEAR(object->LocalPosition().x, 1.0f, 1e-5f);
        EXPECT_NEAR(object->LocalPosition().y, 2.0f, 1e-5f);
        EXPECT_TRUE(Random::SaveState() == game);
    }
}

TEST_F(TweenFixture, TweensDieWithTheirTargetAndTheirSequence) {
    GameObject* other = GameObject::Create("Other");
    bool called = false;
    Engine::Sequence sequence = Tweens::NewSequence();
    sequence.Append(Tweens::Scale(*other, 0.0f, 0.5)).AppendCallback([&called] { called = true; });
    Engine::Tween lone = Tweens::Move(*other, {1, 1, 0}, 0.5);
    // Puts both tweens in mid-flight before the target goes. The 60 frames afterwards last well
    // beyond their 0.5 s, so the callback would have had its chance.
    Frames(2);
    Engine::Destroy(other);
    Frames(60);
    // The sequence ends as a whole when the target of its tween dies; it does not skip that tween
    // and go on to the callback.
    EXPECT_FALSE(called);
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_FALSE(lone.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenFixture, AnchoredXOfARectAndKillTweensOf) {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Engine::Canvas>();
    GameObject* panel = GameObject::Create("Panel", canvas);
    auto* rect = panel->AddComponent<Engine::RectTransform>();
    rect->AnchoredPosition = {-1080, 0};
    Tweens::AnchorPosX(*rect, 0, 0.75).SetEase(Engine::Ease::OutCubic);
    Frames(15);
    // 0.25 s of 0.75 s is one third of the progress, and the remaining part of the way to 0 is
    // what is left of -1080.
    EXPECT_NEAR(rect->AnchoredPosition.x, -1080 * (1 - Engine::Evaluate(Engine::Ease::OutCubic, 1.0f / 3)),
                0.05f);
    Tweens::Scale(*object, 3.0f, 1.0);
    // The tween acts on the RectTransform but is found through the object that owns it. The scale
    // tween of the other object is untouched and remains as the single active one.
    EXPECT_EQ(Tweens::KillTweensOf(*panel), 1);
    EXPECT_EQ(Tweens::ActiveCount(), 1);
}

TEST_F(TweenFixture, YoyoLoopsOfATweenPlayBackwards) {
    Tweens::LocalMove(*object, {1, 0, 0}, 0.5)
        .SetEase(Engine::Ease::InCirc)
        .SetLoops(2, Engine::LoopType::Yoyo);
    Frames(15);
    const float out = object->LocalPosition().x;
    Frames(30);  // 0.75 s: a quarter back from the end
    // Both moments are 0.25 s from the start of a leg, and the values match because the second leg
    // replays the first in reverse. InCirc gives about 0.134 at half time; easing the way back
    // afresh would give 1 - 0.134 = 0.866 instead.
    EXPECT_NEAR(object->LocalPosition().x, out, 1e-4f);
    Frames(15);
    EXPECT_NEAR(object->LocalPosition().x, 0.0f, 1e-5f);
}
