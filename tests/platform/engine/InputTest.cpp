/*
 * Drives scripted touches, key presses and clicks through the fixture's backend and reads them
 * back with the static Input queries. Events are queued first and take effect in the next Step, so
 * the number of steps between an event and its check is part of each expectation. A finger is
 * followed from Began to Ended or Cancelled, and then out of the list.
 */
#include "EngineFixture.h"

using Engine::Input;
using Engine::TouchPhase;

TEST_F(EngineTest, TouchPhasesOverSeveralFrames) {
    backend.TouchDown(5, {100, 100});
    backend.Step(1);
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).FingerId, 5);
    backend.Step(1);
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Stationary);
    backend.TouchMove(5, {110, 100});
    backend.Step(1);
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).DeltaPosition, (Platform::Vec2{10, 0}));
    backend.TouchUp(5, {110, 100});
    backend.Step(1);
    // A lifted finger is still listed for one frame as Ended, so the count falls to 0 one step
    // later.
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Ended);
    backend.Step(1);
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(EngineTest, QuickTapAndSeveralFingersEachBeginOnce) {
    backend.Tap({10, 10}, 0);
    backend.Tap({20, 20}, 1);
    backend.Step(1);
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(1).Phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(1).Position, (Platform::Vec2{20, 20}));
    backend.Step(1);
    // Both taps were queued whole before one frame, yet Began and Ended come out on separate
    // frames, so a tap shorter than a frame is not lost.
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Ended);
    backend.Step(1);
    EXPECT_EQ(Input::TouchCount(), 0);
    backend.TouchDown(2, {0, 0});
    backend.TouchCancel(2);
    // Two steps, because the first frame reports Began even though the cancel is already queued.
    backend.Step(2);
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Cancelled);
}

TEST_F(EngineTest, KeysAndMouseWentDownThisFrameOnly) {
    backend.PressKey(Engine::Key::R);
    backend.Click({50, 60});
    backend.Step(1);
    EXPECT_TRUE(Input::GetKeyDown(Engine::Key::R));
    EXPECT_FALSE(Input::GetKeyDown(Engine::Key::Escape));
    // The press shows up as GetKeyDown while GetKey already reads false, so code polling GetKey
    // alone would miss a short press.
    EXPECT_FALSE(Input::GetKey(Engine::Key::R));
    EXPECT_TRUE(Input::GetMouseButtonDown());
    EXPECT_EQ(Input::MousePosition(), (Platform::Vec2{50, 60}));
    ASSERT_EQ(Input::TouchCount(), 1) << "the desktop reports a left click as a touch too";
    EXPECT_EQ(Input::GetTouch(0).FingerId, Engine::MouseTouchId);
    backend.Step(1);
    EXPECT_FALSE(Input::GetKeyDown(Engine::Key::R));
    EXPECT_FALSE(Input::GetMouseButtonDown());
    EXPECT_STREQ(Engine::ToString(Engine::Key::F11), "F11");
}
