/*
 * Cuts a run of playouts into chunks and plays them, on the calling thread or on several workers,
 * into one sorted list. Workers claim chunk indexes from a shared atomic counter and append
 * results under one mutex, while the calling thread waits on a condition variable, reports
 * progress and finally joins them. Chunks may finish in a different order each time, so the sort
 * by Level, Player and Index settles the order, and the play function has to fill those fields in.
 */
#include "PlayoutFarm.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <tuple>
#include <utility>

namespace Sim {

std::vector<Chunk> MakeChunks(int levels, int players, int playouts, int size) {
    std::vector<Chunk> chunks;
    // With a size of 0 the inner loop would never move on. Ten playouts at size 4 give chunks
    // starting at 0, 4 and 8 with counts 4, 4 and 2.
    size = std::max(1, size);
    for (int level = 0; level < levels; ++level) {
        for (int player = 0; player < players; ++player) {
            for (int first = 0; first < playouts; first += size) {
                chunks.push_back({level, player, first, std::min(size, playouts - first)});
            }
        }
    }
    return chunks;
}

bool PlayoutFarm::Run(const std::vector<Chunk>& chunks, int jobs, const Player& play,
                      const Progress& progress, std::vector<PlayoutResult>& results, std::string* error) {
    results.clear();
    error->clear();
    size_t done = 0;
    auto order = [](const PlayoutResult& a, const PlayoutResult& b) {
        return std::tie(a.Level, a.Player, a.Index) < std::tie(b.Level, b.Player, b.Index);
    };
    if (jobs <= 1 || chunks.size() <= 1) {
        for (const Chunk& chunk : chunks) {
            const std::vector<PlayoutResult> played = play(chunk);
            results.insert(results.end(), played.begin(), played.end());
            done += played.size();
            progress(done);
        }
        std::sort(results.begin(), results.end(), order);
        return true;
    }

    // Each worker thread takes the next chunk when it is done with its last; the results wait here,
    // and this thread reports the progress as they come.
    const int count = std::min<int>(jobs, static_cast<int>(chunks.size()));
    std::atomic<size_t> next{0};
    std::atomic<bool> stop{false};
    std::mutex mutex;
    std::condition_variable arrived;
    std::vector<PlayoutResult> collected;
    // The sizes of the chunks handed in and not yet reported, in the order they came.
    std::vector<size_t> handedIn;
    int running = 0;
    std::string failure;
    auto work = [&]() {
        std::vector<PlayoutResult> played;
        // The atomic increment gives an index to one worker only. Once stop is set no further
        // chunk is begun, but one already being played is finished first.
        for (size_t index = next++; index < chunks.size() && !stop; index = next++) {
            try {
                played = play(chunks[index]);
            } catch (const std::exception& e) {
                // An exception leaving a thread function would end the whole process, so it is
                // turned into a failure text here.
                const std::lock_guard lock(mutex);
                failure = std::string("a worker stopped before its playouts were done: ") + e.what();
                stop = true;
                break;
            }
            const std::lock_guard lock(mutex);
            collected.insert(collected.end(), played.begin(), played.end());
            handedIn.push_back(played.size());
            arrived.notify_one();
        }
        const std::lock_guard lock(mutex);
        --running;
        arrived.notify_one();
    };
    std::vector<std::thread> workers;
    workers.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        {
            const std::lock_guard lock(mutex);
            // Counted before the thread starts, because a quick worker may take itself off at
            // once; undone below when the thread could not be started.
            ++running;
        }
        try {
            workers.emplace_back(work);
        } catch (const std::system_error& e) {
            const std::lock_guard lock(mutex);
            --running;
            stop = true;
            failure = std::string("cannot start a worker thread: ") + e.what();
            break;
        }
    }
    {
        std::unique_lock lock(mutex);
        while (true) {
            arrived.wait(lock, [&] { return !handedIn.empty() || running == 0; });
            // The last worker may leave while sizes are still waiting, so only an empty list ends
            // the loop, after the last progress is reported.
            if (handedIn.empty()) {
                break;
            }
            const std::vector<size_t> sizes = std::exchange(handedIn, {});
            // Progress is reported unlocked, so that workers can go on handing in results
            // meanwhile.
            lock.unlock();
            for (const size_t size : sizes) {
                done += size;
                progress(done);
            }
            lock.lock();
        }
    }
    // After the joins no worker can touch collected or failure, so they are read without the lock.
    for (std::thread& worker : workers) {
        worker.join();
    }
    if (!failure.empty()) {
        *error = failure;
        return false;
    }
    results = std::move(collected);
    std::sort(results.begin(), results.end(), order);
    return true;
}

}  // namespace Sim
