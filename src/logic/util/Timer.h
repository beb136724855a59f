#pragma once

namespace Platform {
class Clock;
}  // namespace Platform

// A span of game time measured against a run's frame clock. A plain value: copy it, replace it, and
// ask it; it needs no ticking because every query reads the clock it was started on (which must
// outlive it).
class Timer {
public:
    // Starts now on `clock`, lasting `duration` seconds. `independent` is stored and not used by any
    // query.
    Timer(const Platform::Clock& clock, float duration, bool independent);

    // Not started and long done, on no clock: the initial value of a timer field.
    static Timer Off();

    // True in the first frame that starts more than one frame after the end of the span.
    bool IsDone() const;
    bool IsStarted() const { return m_startTime >= 0; }
    // How far the current time lies in the span, 0 to 1; 0 when not started or of duration 0.
    float Factor() const;
    // Seconds since the start (not clamped); 0 when not started.
    float Elapsed() const;

    float StartTime() const { return static_cast<float>(m_startTime); }
    float Duration() const { return m_duration; }
    bool Independent() const { return m_independent; }

private:
    Timer(const Platform::Clock* clock, double startTime, float duration, bool independent);

    const Platform::Clock* m_clock;
    // Kept in double: the game clock is double, and a float start loses precision in long sessions.
    double m_startTime;
    float m_duration;
    bool m_independent;
};
