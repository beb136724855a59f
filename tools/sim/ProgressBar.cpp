/*
 * Redraws one terminal line by starting each draw with a carriage return; Update remembers the
 * count even when it skips a draw, so Finish can show the final one.
 */
#include "ProgressBar.h"

#include <string>

namespace Sim {

ProgressBar::ProgressBar(std::FILE* out, std::size_t total, bool on)
    : out(out), total(total), on(on), start(std::chrono::steady_clock::now()), drawn(start) {}

void ProgressBar::Update(std::size_t done) {
    last = done;
    const auto now = std::chrono::steady_clock::now();
    if (on && now - drawn >= std::chrono::milliseconds(100)) {
        drawn = now;
        Draw(done);
    }
}

void ProgressBar::Finish() {
    if (on) {
        Draw(last);
        std::fputc('\n', out);
        std::fflush(out);
    }
}

void ProgressBar::Draw(std::size_t done) {
    constexpr std::size_t width = 40;
    const double share = total == 0 ? 1.0 : static_cast<double>(done) / static_cast<double>(total);
    // With 250 of 1000 done, 10 of the 40 places are filled. The count must not exceed total, or
    // width - filled would wrap round.
    const auto filled = static_cast<std::size_t>(share * width);
    const std::string bar = std::string(filled, '#') + std::string(width - filled, '-');
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::fprintf(out, "\r[%s] %3.0f %% %zu/%zu playouts %.1f s", bar.c_str(), share * 100.0, done, total,
                 seconds);
    // The line has no newline yet, so it might not show without a flush.
    std::fflush(out);
}

}  // namespace Sim
