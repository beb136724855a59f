/*
 * Checks how a task runner carries jobs to their completions, with a worker thread or stepped on
 * the calling thread. Run takes a function that is called once for a result, Start a step that is
 * repeated until it returns true; either way the completion waits for Poll or Finish. The
 * parameterised tests hold both modes to the same promises, and the plain ones cover one mode's
 * own behaviour, the wake handler and the installed runner. Those last two are shared by the whole
 * process, so the tests put them back to empty when they are through.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/Log.h"
#include "platform/services/MainThread.h"
#include "platform/services/TaskRunner.h"

using Platform::TaskRunner;

namespace {

// Polls as the engine's frame would until `condition` holds (the bound only stops a broken build
// from hanging; nothing here measures speed).
template <typename Condition>
bool PollUntil(TaskRunner& runner, Condition condition) {
    // A steady clock keeps the bound unaffected by changes to the system time.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition() && std::chrono::steady_clock::now() < giveUp) {
        runner.Poll();
        // Asked again straight after Poll, so a completion just delivered ends the wait without a
        // sleep; otherwise the pause gives a worker thread time to get on.
        if (!condition()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // Evaluated afresh, so a condition that came true just as the time ran out still counts.
    return condition();
}

class TaskRunnerModes : public ::testing::TestWithParam<TaskRunner::Mode> {};

INSTANTIATE_TEST_SUITE_P(BothModes, TaskRunnerModes,
                         ::testing::Values(TaskRunner::Mode::Threaded, TaskRunner::Mode::Stepped),
                         [](const auto& param) {
                             // Names the two instances, so a failure reads as Threaded or Stepped
                             // and not as an index.
                             return param.param == TaskRunner::Mode::Threaded ? "Threaded" : "Stepped";
                         });

TEST_P(TaskRunnerModes, CompletionsRunOnThePollingThreadInOrderWithTheHeldLogLinesFirst) {
    TaskRunner runner(GetParam());
    ScopedLogCapture log;
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::string> events;
    // Atomic because in threaded mode the work runs on another thread; events needs no such care,
    // as completions run on the polling thread.
    std::atomic<int> workerCalls{0};
    for (int i = 0; i < 3; ++i) {
        runner.Run(
            [i, &workerCalls] {
                ++workerCalls;
                Log::Warning("work " + std::to_string(i));
                return i * 10;
            },
            [i, &events, &log, mainThread](int result) {
                EXPECT_EQ(std::this_thread::get_id(), mainThread);
                // This job's line is already written, the next job's not yet.
                EXPECT_TRUE(log.Sink().Contains(Platform::LogLevel::Warning, "work " + std::to_string(i)));
                // In threaded mode the next job may have run already, but its line is held until
                // its own delivery. For i = 2 this looks for "work 3", which no job writes.
                EXPECT_FALSE(
                    log.Sink().Contains(Platform::LogLevel::Warning, "work " + std::to_string(i + 1)));
                events.push_back("done " + std::to_string(result));
            });
    }
    EXPECT_TRUE(events.empty());  // never inside Run
    // A worker may have finished some jobs by now, yet all three count: a job stays pending until
    // its completion is delivered.
    EXPECT_EQ(runner.PendingCount(), 3u);
    ASSERT_TRUE(PollUntil(runner, [&] { return events.size() == 3; }));
    EXPECT_EQ(events, (std::vector<std::string>{"done 0", "done 10", "done 20"}));
    EXPECT_EQ(workerCalls.load(), 3);
    EXPECT_EQ(runner.PendingCount(), 0u);
    EXPECT_EQ(log.Sink().Lines().size(), 3u);
}

TEST_P(TaskRunnerModes, FinishWaitsForAJobAndEveryOneBeforeIt) {
    TaskRunner runner(GetParam());
    std::vector<int> delivered;
    TaskRunner::TaskId second = 0;
    for (int i = 0; i < 3; ++i) {
        // Several steps each, so the stepped mode needs more than one frame's budget.
        auto steps = std::make_shared<int>(0);
        // The step keeps its counter through the shared_ptr, since the job outlives the loop body
        // that made it. It returns true on its fifth call, after at least 10 ms of sleeping.
        const TaskRunner::TaskId id = runner.Start(
            [steps] {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                return ++*steps == 5;
            },
            [i, &delivered] { delivered.push_back(i); });
        second = i == 1 ? id : second;
    }
    runner.Finish(second);
    // At least two, not exactly two: the third job may also have been delivered by the time Finish
    // returns.
    ASSERT_GE(delivered.size(), 2u);
    EXPECT_EQ(delivered[0], 0);
    EXPECT_EQ(delivered[1], 1);
    runner.Finish(second);  // already delivered: nothing to wait for
    ASSERT_TRUE(PollUntil(runner, [&] { return delivered.size() == 3; }));
}

TEST_P(TaskRunnerModes, ACancelledJobsCompletionNeverRuns) {
    TaskRunner runner(GetParam());
    // Stays false for the whole test, so the first job can only end by being cancelled.
    std::atomic<bool> release{false};
    std::atomic<int> steps{0};
    bool firstDone = false;
    bool secondDone = false;
    bool thirdDone = false;
    // The first job keeps going until released; the second is cancelled while it waits its turn, the
    // first while it runs.
    const auto first = runner.Start(
        [&] {
            ++steps;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return release.load();
        },
        [&] { firstDone = true; });
    const auto second = runner.Run([] { return 1; }, [&](int) { secondDone = true; });
    runner.Run([] { return 2; }, [&](int) { thirdDone = true; });
    runner.Cancel(second);
    // Two steps prove that the first job is under way, so the cancel below meets a running job and
    // not a waiting one.
    ASSERT_TRUE(PollUntil(runner, [&] { return steps.load() >= 2; }));
    runner.Cancel(first);
    runner.Cancel(first);  // twice is harmless
    // Jobs take their turns in order, so once the third is delivered the first two have been
    // passed over and their flags can be judged.
    ASSERT_TRUE(PollUntil(runner, [&] { return thirdDone; }));
    EXPECT_FALSE(firstDone);
    EXPECT_FALSE(secondDone);
    EXPECT_EQ(runner.PendingCount(), 0u);
}

TEST(TaskRunner, SteppedModeRunsAtLeastOneStepPerPollAndAsksForMoreFrames) {
    TaskRunner runner(TaskRunner::Mode::Stepped);
    runner.StepBudgetSeconds = 0;  // one step per poll
    int wakes = 0;
    Platform::MainThread::SetWakeHandler([&wakes] { ++wakes; });
    int stepsRun = 0;
    bool done = false;
    runner.Start([&] { return ++stepsRun == 3; }, [&] { done = true; });
    EXPECT_EQ(stepsRun, 0);  // nothing runs inside Start
    runner.Poll();
    EXPECT_EQ(stepsRun, 1);
    EXPECT_EQ(wakes, 1);  // work is left: the loop must not go to sleep
    runner.Poll();
    runner.Poll();
    EXPECT_EQ(stepsRun, 3);
    EXPECT_TRUE(done);  // delivered in the poll that ran its last step
    // The first and second poll left work behind and asked for a frame each; the third finished
    // the job and asked for none.
    EXPECT_EQ(wakes, 2);
    // The handler refers to the local counter, so it must be gone before this function returns.
    Platform::MainThread::SetWakeHandler({});
}

TEST(TaskRunner, ThreadedModeWakesTheLoopAndStopsAtItsEnd) {
    std::atomic<int> wakes{0};
    Platform::MainThread::SetWakeHandler([&wakes] { ++wakes; });
    std::atomic<int> steps{0};
    bool delivered = false;
    {
        // Lives in an inner block so that its end can be observed from outside; the counters its
        // jobs refer to are declared before it and outlive it.
        TaskRunner runner(TaskRunner::Mode::Threaded);
        runner.Run([] { return 0; }, [&](int) { delivered = true; });
        ASSERT_TRUE(PollUntil(runner, [&] { return delivered; }));
        EXPECT_GE(wakes.load(), 1);
        // A job that would never end on its own stops when the runner goes.
        runner.Start(
            [&] {
                ++steps;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return false;
            },
            [] { ADD_FAILURE() << "a job stopped by the runner's end is not delivered"; });
        // Waits until the endless job has really started; ending the runner sooner would only test
        // a job that never ran.
        while (steps.load() == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    const int after = steps.load();
    // A job still running would step about once a millisecond, so this pause would let the counter
    // move on.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(steps.load(), after);
    Platform::MainThread::SetWakeHandler({});
}

TEST(TaskRunner, WithoutAnInstalledRunnerTasksAreSteppedOnTheCallingThread) {
    // The fallback below can only be seen if no earlier test left a runner installed.
    ASSERT_EQ(TaskRunner::Installed(), nullptr);
    EXPECT_EQ(Platform::Tasks().GetMode(), TaskRunner::Mode::Stepped);
    TaskRunner installed(TaskRunner::Mode::Threaded);
    TaskRunner::Install(&installed);
    EXPECT_EQ(&Platform::Tasks(), &installed);
    // The installed runner is a local, so the shared pointer must be cleared before it is
    // destroyed.
    TaskRunner::Install(nullptr);
}

}  // namespace
