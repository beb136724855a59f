#include "logic/util/Timer.h"

#include <algorithm>

#include "platform/services/Clock.h"

namespace {

constexpr double OffStartTime = -50.0;

}  // namespace

Timer::Timer(float duration, bool independent) : Timer(Platform::GameClock().Time(), duration, independent) {}

Timer::Timer(double startTime, float duration, bool independent)
    : m_startTime(startTime), m_duration(duration), m_independent(independent) {}

Timer Timer::Off() {
    return Timer(OffStartTime, 0.0f, false);
}

bool Timer::IsDone() const {
    const Platform::Clock& clock = Platform::GameClock();
    return clock.Time() > (m_startTime + static_cast<double>(m_duration)) + clock.DeltaTime();
}

float Timer::Factor() const {
    if (!IsStarted() || m_duration <= 0.0f) {
        return 0.0f;
    }
    const double fraction = (Platform::GameClock().Time() - m_startTime) / static_cast<double>(m_duration);
    return static_cast<float>(std::clamp(fraction, 0.0, 1.0));
}

float Timer::Elapsed() const {
    if (!IsStarted()) {
        return 0.0f;
    }
    return static_cast<float>(Platform::GameClock().Time() - m_startTime);
}
