#pragma once

#include <chrono>
#include <cstddef>
#include <cstdio>

namespace Sim {

// A one-line progress bar on a terminal: the share done, the playouts and the time so far, redrawn
// at most ten times a second. Draws nothing when it is off.
class ProgressBar {
public:
    ProgressBar(std::FILE* out, std::size_t total, bool on);

    void Update(std::size_t done);
    // Draws the last state and ends the line.
    void Finish();

private:
    void Draw(std::size_t done);

    std::FILE* out;
    std::size_t total;
    bool on;
    std::size_t last = 0;
    std::chrono::steady_clock::time_point start;
    std::chrono::steady_clock::time_point drawn;
};

}  // namespace Sim
