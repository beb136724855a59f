#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/services/Log.h"

namespace Platform {

// Work that must not hold up a frame (reading a large download, touching the disk), done away from
// the frame and handed back on the main thread. A job is a step function, called until it says it is
// finished; its completion runs on the main thread in Poll(), which MainThread::Poll() calls once per
// frame.
//
// Threaded (where the build has threads): one worker thread runs the jobs one after another, each
// one's steps back to back. Stepped (the web build, which has no threads): Poll() runs steps on the
// main thread for at most StepBudgetSeconds per frame (at least one step), so a job whose steps are
// small never stalls a frame; while work is left it wakes the loop for another frame.
//
// Steps touch no game state: they work on what the job owns and return results through it. Log lines
// they write are held and written on the main thread just before the job's completion, so the log
// reads the same in both modes.
class TaskRunner {
public:
    enum class Mode : std::uint8_t { Threaded, Stepped };
    using TaskId = std::uint64_t;
    // One bounded piece of a job's work; returns true when the job is finished.
    using Step = std::function<bool()>;
    using Done = std::function<void()>;

    // Threaded where the build has threads, else Stepped.
    static constexpr Mode DefaultMode() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
        return Mode::Stepped;
#else
        return Mode::Threaded;
#endif
    }

    explicit TaskRunner(Mode mode = DefaultMode());
    // Stops the worker once its current step ends; completions not delivered yet never run.
    ~TaskRunner();
    TaskRunner(const TaskRunner&) = delete;
    TaskRunner& operator=(const TaskRunner&) = delete;

    // Starts a job (main thread). `done` (optional) runs in a later Poll() after the last step.
    TaskId Start(Step step, Done done);
    // A job of one call: `work()` runs as the job's only step and `done` receives its result.
    template <typename Work, typename Completion>
    TaskId Run(Work work, Completion done) {
        using Result = std::invoke_result_t<Work&>;
        auto result = std::make_shared<std::optional<Result>>();
        return Start(
            [work = std::move(work), result]() mutable {
                result->emplace(work());
                return true;
            },
            [done = std::move(done), result]() mutable { done(std::move(**result)); });
    }
    // Its completion never runs; a job not started yet never starts, a running one stops after its
    // current step. No effect for a job already delivered.
    void Cancel(TaskId id);

    // Delivers finished jobs (Stepped: runs steps first). Main thread.
    void Poll();
    // Waits until job `id` (and so every job started before it) has run its last step, then delivers
    // what has finished, its completion included (main thread). No effect for a job already
    // delivered or cancelled. For work that must be done before the process ends (saves at quit).
    void Finish(TaskId id);
    // Jobs started and not delivered or cancelled yet.
    std::size_t PendingCount() const {
        return live.size();
    }
    Mode GetMode() const {
        return mode;
    }

    // Stepped mode's share of a frame.
    double StepBudgetSeconds = 0.004;

    // The runner the game uses, installed once by the program's main(); Tasks() falls back to a
    // process-wide stepped one.
    static TaskRunner* Installed() {
        return installed;
    }
    static void Install(TaskRunner* runner) {
        installed = runner;
    }

private:
    struct Job {
        TaskId Id = 0;
        Step Work;
        Done Completion;
        std::vector<CapturingLogSink::Line> Lines;  // held while the steps ran
        std::atomic<bool> Cancelled{false};
        bool StepsDone = false;  // guarded by mutex
    };

    void WorkerLoop();
    void RunSteppedSlice();
    static void Deliver(Job& job);

    const Mode mode;
    TaskId nextId = 1;
    std::map<TaskId, std::shared_ptr<Job>> live;  // main thread only

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable stepsDone;          // a job has run its last step
    std::deque<std::shared_ptr<Job>> queued;    // guarded by mutex (Stepped: main thread only)
    std::deque<std::shared_ptr<Job>> finished;  // guarded by mutex
    bool stopping = false;                      // guarded by mutex
    std::thread worker;

    static inline TaskRunner* installed = nullptr;
};

// The installed runner, else a process-wide stepped one.
TaskRunner& Tasks();

}  // namespace Platform
