/*
 * Checks that delayed calls and routines follow game time and end with their object. Small
 * components note the time or count their steps, while the test moves the clock by stepping the
 * headless backend in frames of 1/60 s. A routine is a function called again after each wait it
 * returns, until it returns Done. Nothing runs between steps, so expected times are worked out
 * from the frames stepped so far.
 */
#include "EngineFixture.h"

#include "platform/services/Clock.h"

using Engine::GameObject;
using Engine::Wait;

namespace {

class Referee : public Engine::Component {
public:
    // Invoke looks methods up by string, so the name must be registered first; an unregistered one
    // is only warned about, as CheckLose shows below.
    Referee() { RegisterInvokable("CheckWin", &Referee::CheckWin); }
    std::vector<double> checks;

    void CheckWin() { checks.push_back(Engine::Time::Now()); }
};

}  // namespace

TEST_F(EngineTest, DelayedCallsRunInGameTimeAndNeverCancelEachOther) {
    auto* referee = GameObject::Create("Referee")->AddComponent<Referee>();
    backend.Step(1);  // t = 1/60
    referee->Invoke("CheckWin", 1.0);
    backend.Step(30);  // t = 0.5 + 1/60
    // Asked for while the first call is still pending. Neither replaces the other: they fall due
    // at 1 + 1/60 and 1.5 + 1/60, and the two seconds run next pass both.
    referee->Invoke("CheckWin", 1.0);
    EXPECT_TRUE(referee->IsInvoking("CheckWin"));
    backend.RunSeconds(2.0);
    ASSERT_EQ(referee->checks.size(), 2u);
    EXPECT_NEAR(referee->checks[0], 1.0 + 1.0 / 60, 1e-6) << "due exactly one second later";
    EXPECT_NEAR(referee->checks[1], 1.5 + 1.0 / 60, 1e-6);
    EXPECT_FALSE(referee->IsInvoking());
}

TEST_F(EngineTest, PendingDelayedCallsDieWithTheObject) {
    GameObject* object = GameObject::Create("Referee");
    auto* referee = object->AddComponent<Referee>();
    referee->Invoke("CheckWin", 0.5);
    Engine::Destroy(object);
    backend.Step(1);
    // Invoke puts its calls on the shared game clock, so an empty clock shows that the call went
    // with the object.
    EXPECT_EQ(Platform::GameClock().PendingCount(), 0u);
    backend.RunSeconds(1);  // would crash under the sanitizers if the call still ran
}

TEST_F(EngineTest, UnknownMethodNameIsWarned) {
    auto* referee = GameObject::Create("Referee")->AddComponent<Referee>();
    referee->Invoke("CheckLose", 1.0);
    EXPECT_TRUE(log.Sink().Contains(Platform::LogLevel::Warning,
                                    "Trying to Invoke method: Referee.CheckLose couldn't be called."));
    EXPECT_FALSE(referee->IsInvoking());
}

namespace {

// Polls like a tutorial: every 0.1 s until a flag is set, then waits 0.5 s and acts once.
class Poller : public Engine::Component {
public:
    bool ready = false;
    std::vector<double> polls;
    double actedAt = -1;

protected:
    void Start() override {
        // The lambda is mutable because waited has to survive from one step to the next: the step
        // that sees ready sets it and asks for 0.5 s, and the step after that wait acts and
        // finishes.
        StartRoutine([this, waited = false]() mutable -> Wait {
            if (waited) {
                actedAt = Engine::Time::Now();
                return Wait::Done();
            }
            // Noted before ready is tested, so the last entry is the poll that saw the flag, the
            // moment from which the 0.5 s counts.
            polls.push_back(Engine::Time::Now());
            if (ready) {
                waited = true;
                return Wait::Seconds(0.5);
            }
            return Wait::Seconds(0.1);
        });
    }
};

}  // namespace

TEST_F(EngineTest, RoutineWaitsForSecondsOfGameTime) {
    auto* poller = GameObject::Create("Tutorial")->AddComponent<Poller>();
    backend.Step(1);  // Start at t = 1/60 runs the first step at once
    ASSERT_EQ(poller->polls.size(), 1u);
    backend.RunSeconds(0.25);
    EXPECT_EQ(poller->polls.size(), 3u) << "polls at 1/60, ~0.117, ~0.217";
    poller->ready = true;
    // Time goes from about 0.267 to 0.367, which takes in the next poll at about 0.317, the first
    // to see the flag.
    backend.RunSeconds(0.1);
    const double readyPoll = poller->polls.back();
    backend.RunSeconds(1.0);
    // A wait ends on the first frame at or after its due time, so it may run up to one frame long
    // but not short.
    EXPECT_NEAR(poller->actedAt - readyPoll, 0.5, 1.0 / 60 + 1e-9);
    EXPECT_GE(poller->actedAt - readyPoll, 0.5 - 1e-9);
}

namespace {

class Loader : public Engine::Component {
public:
    float fill = 0;
    int frames = 0;

protected:
    void Start() override {
        StartRoutine([this]() -> Wait {
            ++frames;
            if (fill < 1) {
                fill += 0.25f;
                return Wait::NextFrame();
            }
            return Wait::Done();
        });
    }
};

}  // namespace

TEST_F(EngineTest, RoutineResumesOncePerFrameAndStopsWithItsObject) {
    GameObject* object = GameObject::Create("Loader");
    auto* loader = object->AddComponent<Loader>();
    backend.Step(1);
    EXPECT_FLOAT_EQ(loader->fill, 0.25f) << "the first step runs in the starting frame";
    // Three steps leave fill at 0.75, still below 1, so a routine that went on after the
    // switch-off would show up as 1.
    backend.Step(2);
    EXPECT_FLOAT_EQ(loader->fill, 0.75f);
    object->SetActive(false);
    backend.Step(3);
    EXPECT_FLOAT_EQ(loader->fill, 0.75f) << "switched off: the routine stopped";
}

TEST_F(EngineTest, StepListRunsActionsBetweenWaits) {
    // Built without a list, this Recorder notes nothing and only serves as the owner of the
    // routine.
    auto* component = GameObject::Create("Steps")->AddComponent<Recorder>();
    std::vector<std::uint64_t> frames;
    Engine::RoutineSteps steps;
    steps.Do([&] { frames.push_back(Engine::Time::FrameCount()); })
        .WaitFrame()
        .Do([&] { frames.push_back(Engine::Time::FrameCount()); })
        .WaitSeconds(0.1)
        .Do([&] { frames.push_back(Engine::Time::FrameCount()); });
    // The wait of 0.1 s is six frames of 1/60 s, so ten steps are enough to reach the last action
    // and end the routine.
    const Engine::RoutineId id = component->StartRoutine(steps);
    EXPECT_TRUE(component->IsRoutineRunning(id));
    backend.Step(10);
    EXPECT_EQ(frames, (std::vector<std::uint64_t>{0, 1, 7})) << "0.1 s after frame 1 is frame 7";
    EXPECT_FALSE(component->IsRoutineRunning(id));
}

TEST_F(EngineTest, BoardLogicClockCallbacksShareTheFrameClock) {
    std::vector<double> times;
    Platform::GameClock().Schedule(0.25, [&times] { times.push_back(Engine::Time::Now()); });
    backend.RunSeconds(0.5);
    ASSERT_EQ(times.size(), 1u);
    EXPECT_NEAR(times[0], 0.25, 1e-6);
    EXPECT_DOUBLE_EQ(Engine::Time::DeltaTime(), 1.0 / 60);
}
