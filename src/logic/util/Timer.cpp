/*
 * Answers questions about a time span by comparing a stored start with the clock's current time,
 * so nothing is updated between calls. An off timer has a null clock and a negative start, and
 * each query tests one of these before reading the clock.
 */
#include "logic/util/Timer.h"

#include <algorithm>

#include "platform/services/Clock.h"

namespace {

// Must stay negative: IsStarted tests the sign, and that keeps Factor and Elapsed off the null
// clock.
constexpr double OffStartTime = -50.0;

}  // namespace

Timer::Timer(const Platform::Clock& clock, float duration, bool independent)
    : Timer(&clock, clock.Time(), duration, independent) {}

Timer::Timer(const Platform::Clock* clock, double startTime, float duration, bool independent)
    : m_clock(clock), m_startTime(startTime), m_duration(duration), m_independent(independent) {}

Timer Timer::Off() {
    return Timer(nullptr, OffStartTime, 0.0f, false);
}

bool Timer::IsDone() const {
    // Only an off timer has no clock, and it is long done.
    if (!m_clock) {
        return true;
    }
    // Start 10, duration 2 and a frame of 0.1 give done only after 12.1.
    return m_clock->Time() > (m_startTime + static_cast<double>(m_duration)) + m_clock->DeltaTime();
}

float Timer::Factor() const {
    // Also prevents a division by zero; a zero-length timer therefore reports 0 even once IsDone
    // is true.
    if (!IsStarted() || m_duration <= 0.0f) {
        return 0.0f;
    }
    const double fraction = (m_clock->Time() - m_startTime) / static_cast<double>(m_duration);
    return static_cast<float>(std::clamp(fraction, 0.0, 1.0));
}

float Timer::Elapsed() const {
    if (!IsStarted()) {
        return 0.0f;
    }
    return static_cast<float>(m_clock->Time() - m_startTime);
}
