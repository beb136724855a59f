#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Playout.h"

namespace Sim {

// A run of playouts: `Count` playouts from number `First` of one level by one player.
struct Chunk {
    std::int32_t Level = 0;
    std::int32_t Player = 0;
    std::int32_t First = 0;
    std::int32_t Count = 0;
};

// Cuts `playouts` playouts of every level and player into chunks of at most `size`.
std::vector<Chunk> MakeChunks(int levels, int players, int playouts, int size);

// Plays chunks on worker threads of this process. A level run's hubs, clock and random source are its
// own and its thread's, so nothing of one worker's runs can reach another's. A worker takes the next
// chunk when it has handed in the results of its last one, so slow players and levels spread over
// the workers by themselves.
class PlayoutFarm {
public:
    // Plays one chunk (on whichever thread runs it) and returns its results.
    using Player = std::function<std::vector<PlayoutResult>(const Chunk&)>;
    // Told the number of playouts done after every chunk (on the thread that started the farm).
    using Progress = std::function<void(std::size_t done)>;

    // Plays every chunk, on `jobs` worker threads (on this thread for one job), and returns all
    // results, ordered by level, player and playout number whatever the order they were played in.
    // False, with the reason in `error`, when a worker could not start or stopped before its work.
    static bool Run(const std::vector<Chunk>& chunks, int jobs, const Player& play, const Progress& progress,
                    std::vector<PlayoutResult>& results, std::string* error);
};

}  // namespace Sim
