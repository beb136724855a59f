#include "PlayoutFarm.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <tuple>

namespace Sim {

namespace {

// What a worker says after each chunk: how many results follow.
struct Header {
    std::int32_t Chunk = 0;
    std::int32_t Count = 0;
};
// No more chunks: the worker ends.
constexpr std::int32_t Done = -1;

bool WriteAll(int fd, const void* data, size_t size) {
    const char* at = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t written = write(fd, at, size);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        at += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

bool ReadAll(int fd, void* data, size_t size) {
    char* at = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t got = read(fd, at, size);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return false;
        }
        at += got;
        size -= static_cast<size_t>(got);
    }
    return true;
}

struct Worker {
    pid_t Pid = -1;
    int Orders = -1;   // chunk numbers to the worker
    int Reports = -1;  // results from the worker
    bool Busy = false;
};

[[noreturn]] void WorkerMain(int orders, int reports, const std::vector<Chunk>& chunks,
                             const PlayoutFarm::Player& play) {
    std::int32_t index = 0;
    while (ReadAll(orders, &index, sizeof index) && index != Done) {
        const std::vector<PlayoutResult> results = play(chunks[static_cast<size_t>(index)]);
        const Header header{index, static_cast<std::int32_t>(results.size())};
        if (!WriteAll(reports, &header, sizeof header) ||
            !WriteAll(reports, results.data(), results.size() * sizeof(PlayoutResult))) {
            _exit(3);
        }
    }
    // Straight out: the parent's buffers, atexit handlers and static objects are the parent's.
    _exit(0);
}

std::string Ended(int status) {
    if (WIFSIGNALED(status)) {
        return "was stopped by signal " + std::to_string(WTERMSIG(status));
    }
    return "ended with status " + std::to_string(WEXITSTATUS(status));
}

}  // namespace

std::vector<Chunk> MakeChunks(int levels, int players, int playouts, int size) {
    std::vector<Chunk> chunks;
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

    const int count = std::min<int>(jobs, static_cast<int>(chunks.size()));
    std::vector<Worker> workers;
    bool failed = false;
    auto stopAll = [&workers]() {
        for (Worker& worker : workers) {
            if (worker.Orders >= 0) {
                close(worker.Orders);
            }
            if (worker.Reports >= 0) {
                close(worker.Reports);
            }
            if (worker.Pid > 0) {
                int status = 0;
                waitpid(worker.Pid, &status, 0);
            }
        }
    };
    for (int i = 0; i < count && !failed; ++i) {
        int orders[2];
        int reports[2];
        if (pipe(orders) != 0) {
            failed = true;
            break;
        }
        if (pipe(reports) != 0) {
            close(orders[0]);
            close(orders[1]);
            failed = true;
            break;
        }
        const pid_t pid = fork();
        if (pid == 0) {
            // The worker keeps its own ends only, also of the workers forked before it.
            for (Worker& other : workers) {
                close(other.Orders);
                close(other.Reports);
            }
            close(orders[1]);
            close(reports[0]);
            WorkerMain(orders[0], reports[1], chunks, play);
        }
        close(orders[0]);
        close(reports[1]);
        if (pid < 0) {
            close(orders[1]);
            close(reports[0]);
            failed = true;
            break;
        }
        workers.push_back({pid, orders[1], reports[0], false});
    }
    if (failed) {
        *error = std::string("cannot start a worker process: ") + std::strerror(errno);
        for (Worker& worker : workers) {
            const std::int32_t stop = Done;
            WriteAll(worker.Orders, &stop, sizeof stop);
        }
        stopAll();
        return false;
    }

    size_t next = 0;
    auto give = [&](Worker& worker) {
        const std::int32_t index = next < chunks.size() ? static_cast<std::int32_t>(next++) : Done;
        worker.Busy = index != Done;
        return WriteAll(worker.Orders, &index, sizeof index);
    };
    for (Worker& worker : workers) {
        failed = failed || !give(worker);
    }
    std::vector<pollfd> waiting;
    while (!failed) {
        waiting.clear();
        for (const Worker& worker : workers) {
            if (worker.Busy) {
                waiting.push_back({worker.Reports, POLLIN, 0});
            }
        }
        if (waiting.empty()) {
            break;
        }
        if (poll(waiting.data(), waiting.size(), -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            failed = true;
            break;
        }
        for (const pollfd& ready : waiting) {
            if (ready.revents == 0) {
                continue;
            }
            Worker& worker = *std::find_if(workers.begin(), workers.end(),
                                           [&ready](const Worker& w) { return w.Reports == ready.fd; });
            Header header;
            std::vector<PlayoutResult> got;
            bool ok = ReadAll(worker.Reports, &header, sizeof header) && header.Count >= 0 &&
                      header.Chunk >= 0 && static_cast<size_t>(header.Chunk) < chunks.size();
            if (ok) {
                got.resize(static_cast<size_t>(header.Count));
                ok = ReadAll(worker.Reports, got.data(), got.size() * sizeof(PlayoutResult));
            }
            if (!ok) {
                int status = 0;
                waitpid(worker.Pid, &status, 0);
                worker.Pid = -1;
                *error = "a worker process " + Ended(status) + " before its playouts were done";
                failed = true;
                break;
            }
            results.insert(results.end(), got.begin(), got.end());
            done += got.size();
            progress(done);
            if (!give(worker)) {
                failed = true;
                break;
            }
        }
    }
    if (failed) {
        for (Worker& worker : workers) {
            if (worker.Pid > 0) {
                kill(worker.Pid, SIGTERM);
            }
        }
        if (error->empty()) {
            *error = std::string("lost touch with a worker process: ") + std::strerror(errno);
        }
    }
    stopAll();
    if (failed) {
        results.clear();
        return false;
    }
    std::sort(results.begin(), results.end(), order);
    return true;
}

}  // namespace Sim
