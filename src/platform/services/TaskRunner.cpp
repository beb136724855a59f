/*
 * Runs jobs step by step, on a worker thread or in slices of the main thread, and delivers their
 * completions in Poll. A job moves from the queued list to the finished list, while the live map
 * tracks it from Start until it is delivered or cancelled. The mutex guards the lists and flags
 * the worker shares; live is left to the main thread, and cancelling reaches the worker through an
 * atomic flag. Steps and completions run with the mutex released, so they can take their time or
 * start new work.
 */
#include "platform/services/TaskRunner.h"

#include <chrono>
#include <iterator>
#include <vector>

#include "platform/services/MainThread.h"

namespace Platform {

TaskRunner::TaskRunner(Mode mode) : mode(mode) {
    if (mode == Mode::Threaded) {
        worker = std::thread([this] { WorkerLoop(); });
    }
}

TaskRunner::~TaskRunner() {
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Set under the mutex, otherwise the worker could test the condition, miss the
        // notification and sleep on while join waits. The Cancelled flags end a job of many steps
        // after its current one.
        stopping = true;
        for (auto& [id, job] : live) {
            job->Cancelled = true;
        }
    }
    wake.notify_all();
    if (worker.joinable()) {
        worker.join();
    }
}

TaskRunner::TaskId TaskRunner::Start(Step step, Done done) {
    auto job = std::make_shared<Job>();
    job->Id = nextId++;
    job->Work = std::move(step);
    job->Completion = std::move(done);
    live[job->Id] = job;
    {
        std::lock_guard<std::mutex> lock(mutex);
        queued.push_back(job);
    }
    wake.notify_one();
    return job->Id;
}

void TaskRunner::Cancel(TaskId id) {
    auto found = live.find(id);
    if (found == live.end()) {
        return;
    }
    found->second->Cancelled = true;
    // The job itself stays in its list, kept alive by shared_ptr, until the worker, a slice or
    // Poll meets the flag and skips it.
    live.erase(found);
}

void TaskRunner::WorkerLoop() {
    std::unique_lock<std::mutex> lock(mutex);
    while (true) {
        wake.wait(lock, [this] { return stopping || !queued.empty(); });
        // Tested before the queue is used, so jobs still waiting at shutdown are dropped.
        if (stopping) {
            return;
        }
        std::shared_ptr<Job> job = std::move(queued.front());
        queued.pop_front();
        lock.unlock();
        {
            ScopedLogHold hold(job->Lines);
            while (!job->Cancelled && !job->Work()) {
            }
        }
        job->Work = nullptr;  // what the steps owned is freed here, not on the main thread
        lock.lock();
        // StepsDone and the move to finished happen under one lock, so when Finish sees the flag,
        // its next Poll finds the job in the list.
        job->StepsDone = true;
        finished.push_back(std::move(job));
        lock.unlock();
        stepsDone.notify_all();
        // Called with the mutex released, because the wake handler is outside code and may take
        // locks of its own.
        MainThread::Wake();
        lock.lock();
    }
}

void TaskRunner::RunSteppedSlice() {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    bool first = true;
    while (!queued.empty()) {
        // The budget is checked between steps, never within one. With 4 ms and steps of 3 ms,
        // steps start at 0 and 3 ms, and the check at 6 ms ends the slice.
        if (!first && std::chrono::duration<double>(Clock::now() - start).count() >= StepBudgetSeconds) {
            break;
        }
        first = false;
        // The job stays at the front until its last step, so the next slice resumes it before any
        // later job.
        std::shared_ptr<Job> job = queued.front();
        if (job->Cancelled) {
            queued.pop_front();
            continue;
        }
        bool done = false;
        {
            ScopedLogHold hold(job->Lines);
            done = job->Work();
        }
        if (done) {
            queued.pop_front();
            job->Work = nullptr;
            job->StepsDone = true;
            finished.push_back(std::move(job));
        }
    }
}

void TaskRunner::Finish(TaskId id) {
    auto found = live.find(id);
    if (found == live.end()) {
        return;
    }
    // A copy of the pointer, since Poll erases the map entry while the job is still needed here.
    const std::shared_ptr<Job> job = found->second;
    if (mode == Mode::Stepped) {
        const double budget = StepBudgetSeconds;
        StepBudgetSeconds = 1e9;  // the steps left run back to back
        while (!job->StepsDone && !queued.empty()) {
            RunSteppedSlice();
        }
        // Restored before Poll, whose own slice must keep to the normal budget.
        StepBudgetSeconds = budget;
        Poll();
        return;
    }
    // Each job is delivered as soon as it ends, not only once the last one has.
    bool done = false;
    while (!done) {
        {
            std::unique_lock<std::mutex> lock(mutex);
            stepsDone.wait(lock, [this, &job] { return job->StepsDone || !finished.empty(); });
            done = job->StepsDone;
        }
        // Poll locks the same mutex, so the wait's lock has to be released first.
        Poll();
    }
}

void TaskRunner::Deliver(Job& job) {
    for (const CapturingLogSink::Line& line : job.Lines) {
        Log::Write(line.Level, line.Text);
    }
    job.Lines.clear();
    if (job.Completion) {
        // Moved out of the job so that what the completion captured is freed when it returns, even
        // if something still holds the job.
        Done completion = std::move(job.Completion);
        completion();
    }
}

void TaskRunner::Poll() {
    if (mode == Mode::Stepped) {
        RunSteppedSlice();
    }
    std::vector<std::shared_ptr<Job>> due;  // allocates only when something finished
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (!finished.empty()) {
            due.assign(std::make_move_iterator(finished.begin()), std::make_move_iterator(finished.end()));
            finished.clear();
        }
    }
    for (auto& job : due) {
        // Tested just before delivery, so a completion can still cancel a later job of the same
        // batch.
        if (job->Cancelled) {
            continue;
        }
        // Erased before the completion runs, so PendingCount no longer counts this job and
        // cancelling its id does nothing.
        live.erase(job->Id);
        Deliver(*job);
    }
    if (mode == Mode::Stepped && !queued.empty()) {
        MainThread::Wake();  // the work left needs another frame
    }
}

TaskRunner& Tasks() {
    // Looked up on each call, so a runner installed later takes over from then on.
    if (TaskRunner* runner = TaskRunner::Installed()) {
        return *runner;
    }
    static TaskRunner stepped(TaskRunner::Mode::Stepped);
    return stepped;
}

}  // namespace Platform
