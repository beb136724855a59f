/*
 * Checks a timer that derives its progress from a clock's current time. The fixture's clock is
 * moved by hand: a test places a frame, starts a timer there, then places later frames and reads
 * the timer again, so results depend on frame length as well as time.
 */
#include "logic/util/Timer.h"

#include <gtest/gtest.h>

#include "platform/services/Clock.h"

namespace {

// Moves `clock` so its current frame starts at `time` after a frame of `frame` seconds.
void MoveTo(Platform::Clock& clock, double time, double frame) {
    // Two frames are needed because the last one sets the frame length: going from 10.0 to 10.51
    // steps 0.49, then 0.02.
    clock.BeginFrame(time - frame - clock.Time());
    clock.BeginFrame(frame);
}

class TimerTest : public ::testing::Test {
protected:
    void FrameAt(double time, double frame) { MoveTo(clock, time, frame); }

    Platform::Clock clock;
};

TEST_F(TimerTest, IsDoneOnlyOneFrameAfterTheSpan) {
    FrameAt(10.0, 0.02);
    const Timer timer(clock, 0.5f, false);
    EXPECT_TRUE(timer.IsStarted());

    FrameAt(10.51, 0.02);
    EXPECT_FALSE(timer.IsDone());  // 10.51 is not beyond 10.5 + 0.02
    FrameAt(10.6, 0.02);
    EXPECT_TRUE(timer.IsDone());
}

TEST_F(TimerTest, FactorAndElapsed) {
    FrameAt(4.0, 0.02);
    const Timer timer(clock, 2.0f, false);

    FrameAt(4.5, 0.02);
    // Half a second of a two-second span: 0.5 / 2.0 = 0.25.
    EXPECT_NEAR(timer.Factor(), 0.25f, 1e-5f);
    EXPECT_NEAR(timer.Elapsed(), 0.5f, 1e-5f);
    FrameAt(7.0, 0.02);
    // Three seconds into a two-second span, the factor stops at 1.
    EXPECT_FLOAT_EQ(timer.Factor(), 1.0f);
    EXPECT_NEAR(timer.Elapsed(), 3.0f, 1e-5f);  // keeps growing after the span
}

TEST_F(TimerTest, ZeroDuration) {
    FrameAt(4.0, 0.02);
    const Timer timer(clock, 0.0f, false);
    EXPECT_FLOAT_EQ(timer.Factor(), 0.0f);
    FrameAt(4.01, 0.02);
    EXPECT_FALSE(timer.IsDone());  // not more than one frame after 4.0
    FrameAt(4.05, 0.02);
    EXPECT_TRUE(timer.IsDone());
    // An empty span has nothing to divide by, so the factor stays 0 even once the timer is done.
    EXPECT_FLOAT_EQ(timer.Factor(), 0.0f);
}

TEST_F(TimerTest, OffIsDoneAndNotStarted) {
    const Timer off = Timer::Off();
    EXPECT_TRUE(off.IsDone());  // at game time 0
    EXPECT_FALSE(off.IsStarted());
    EXPECT_FLOAT_EQ(off.Factor(), 0.0f);
    EXPECT_FLOAT_EQ(off.Elapsed(), 0.0f);
    FrameAt(100.0, 0.02);
    EXPECT_TRUE(off.IsDone());
    EXPECT_FLOAT_EQ(off.Elapsed(), 0.0f);
}

TEST_F(TimerTest, CopiesMeasureTheSameSpan) {
    FrameAt(1.0, 0.02);
    Timer timer = Timer::Off();
    timer = Timer(clock, 1.0f, false);
    const Timer copy = timer;
    FrameAt(1.5, 0.02);
    EXPECT_FLOAT_EQ(copy.Factor(), timer.Factor());
    EXPECT_FALSE(copy.Independent());
}

TEST_F(TimerTest, ReadsTheClockItWasStartedOnNotTheThreads) {
    Platform::Clock other;
    FrameAt(2.0, 0.02);
    const Timer timer(clock, 1.0f, false);
    MoveTo(other, 50.0, 0.02);
    MoveTo(Platform::GameClock(), 60.0, 0.02);
    // The timer ends at 3.0 and the other two clocks are far past that, so reading either would
    // make it done.
    EXPECT_FALSE(timer.IsDone());
    EXPECT_FLOAT_EQ(timer.Factor(), 0.0f);
    FrameAt(2.5, 0.02);
    EXPECT_NEAR(timer.Factor(), 0.5f, 1e-5f);
    // The game clock is not the fixture's own, so its time of 60 must not stay behind for other
    // tests.
    Platform::GameClock().Reset();
}

}  // namespace
