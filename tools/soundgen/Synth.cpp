/*
 * Builds clips as buffers of doubles, one per sample, by adding sounds into them and shaping the
 * sum. The callers size a silent signal; AddTone and AddNoise mix into it at an offset, so
 * overlapping sounds add up and can go beyond 1. LoopEcho, FadeOut and Normalize then work in
 * place on the finished mix, and ToPcm16 converts it last. Normalize belongs after the fade and
 * echo, since both can change the peak.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace SoundGen {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Partials above this are left out: they would only alias.
constexpr double kHighestPartialHz = 18000;

// 0 -> 1 along half a cosine: smooth at both ends.
double SmoothStep(double x) {
    if (x <= 0) {
        return 0;
    }
    if (x >= 1) {
        return 1;
    }
    return 0.5 - 0.5 * std::cos(std::numbers::pi * x);
}

// With wrap the signal must not be empty, or the modulo divides by zero; AddTone and AddNoise
// return early for that. Without wrap, samples past the end are dropped.
void Accumulate(Signal& out, std::size_t index, double value, bool wrap) {
    if (wrap) {
        out[index % out.size()] += value;
    } else if (index < out.size()) {
        out[index] += value;
    }
}

}  // namespace

// The state is never zero, as the constructor replaces a zero seed and these shifts keep a nonzero
// state nonzero; from zero they would yield only zeros.
double Noise::Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<double>(state) / 2147483648.0 - 1.0;
}

// Negative times count as 0. Rounding to nearest keeps a beat of 60/90 s at exactly 29400 samples,
// even if the product lands just below it.
std::size_t SamplesFor(double seconds) {
    return static_cast<std::size_t>(std::llround(std::max(0.0, seconds) * kSampleRate));
}

double MidiToHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

void AddTone(Signal& out, double start, const Tone& tone, double gain, bool wrap) {
    if (out.empty()) {
        return;
    }
    const std::size_t first = SamplesFor(start);
    const std::size_t count = SamplesFor(tone.hold + tone.release);
    const double dt = 1.0 / kSampleRate;
    // Each partial keeps its phase and its decay factor, updated by one multiplication per sample.
    std::vector<double> phases(tone.partials.size(), 0.0);
    std::vector<double> levels(tone.partials.size(), 0.0);
    std::vector<double> decaySteps(tone.partials.size(), 0.0);
    for (std::size_t p = 0; p < tone.partials.size(); ++p) {
        levels[p] = tone.partials[p].level;
        decaySteps[p] = std::exp(-dt / tone.partials[p].decay);
    }
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t index = first + i;
        if (!wrap && index >= out.size()) {
            break;
        }
        const double t = static_cast<double>(i) * dt;
        // An attack of 0 starts at full level; dividing by it would give 0/0 on the first sample.
        double envelope = tone.attack > 0 ? SmoothStep(t / tone.attack) : 1.0;
        if (t > tone.hold) {
            envelope *= 1.0 - SmoothStep((t - tone.hold) / tone.release);
        }
        double frequency = tone.frequency;
        if (tone.bendSemitones != 0) {
            // The glide is linear in semitones and stays at its full bend during the release: -14
            // over a hold of 0.28 s is -7 at 0.14 s.
            frequency *=
                std::pow(2.0, tone.bendSemitones * std::min(1.0, t / std::max(tone.hold, dt)) / 12.0);
        }
        double value = 0;
        for (std::size_t p = 0; p < tone.partials.size(); ++p) {
            const double hz = frequency * tone.partials[p].ratio;
            // Tested per sample because a bend can carry a partial across the limit.
            if (hz < kHighestPartialHz) {
                value += levels[p] * std::sin(phases[p]);
                // Summing phase steps lets the frequency glide without jumps in the wave. A step
                // is under half a turn, so one subtraction is enough to wrap it.
                phases[p] += kTwoPi * hz * dt;
                if (phases[p] >= kTwoPi) {
                    phases[p] -= kTwoPi;
                }
            }
            levels[p] *= decaySteps[p];
        }
        Accumulate(out, index, gain * envelope * value, wrap);
    }
}

// The generator advances once per sample of the burst, even for samples that fall outside the
// signal, so successive bursts sharing one source differ yet repeat from build to build.
void AddNoise(Signal& out, double start, const NoiseBurst& burst, Noise& noise, bool wrap) {
    if (out.empty()) {
        return;
    }
    const std::size_t first = SamplesFor(start);
    const std::size_t count = SamplesFor(burst.length);
    const double dt = 1.0 / kSampleRate;
    // One-pole low-pass and high-pass filters.
    const double low = 1.0 - std::exp(-kTwoPi * burst.lowpassHz * dt);
    const double high = burst.highpassHz > 0 ? std::exp(-kTwoPi * burst.highpassHz * dt) : 0.0;
    double lowState = 0;
    double highIn = 0;
    double highOut = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) * dt;
        lowState += low * (noise.Next() - lowState);
        double value = lowState;
        if (burst.highpassHz > 0) {
            // Passes changes in the input and lets a steady level die away.
            highOut = high * (highOut + value - highIn);
            highIn = value;
            value = highOut;
        }
        // A short rise and a fade over the last fifth keep the burst free of clicks.
        const double envelope = SmoothStep(t / 0.0003) * std::exp(-t / burst.decay) *
                                (1.0 - SmoothStep((t - burst.length * 0.8) / (burst.length * 0.2)));
        Accumulate(out, first + i, burst.level * envelope * value, wrap);
    }
}

void LoopEcho(Signal& signal, std::size_t delay, double feedback, double mix) {
    if (signal.empty() || delay == 0 || delay >= signal.size()) {
        return;
    }
    const std::size_t size = signal.size();
    // y[n] = x[n] + feedback * y[n - delay] around the loop; two passes settle it, as each pass
    // already spans many delays and the feedback is well below 1.
    Signal echoed = signal;
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t n = 0; n < size; ++n) {
            // Adding size first keeps the unsigned index from going below zero. In the second pass
            // the first delay samples read tail values that already carry echoes.
            echoed[n] = signal[n] + feedback * echoed[(n + size - delay) % size];
        }
    }
    for (std::size_t n = 0; n < size; ++n) {
        // The difference is the echoes alone, so the dry sound keeps its level. With feedback 0.35
        // and mix 0.3 the first echo comes in at 0.105.
        signal[n] += mix * (echoed[n] - signal[n]);
    }
}

void Normalize(Signal& signal, double peak) {
    double largest = 0;
    for (double value : signal) {
        largest = std::max(largest, std::abs(value));
    }
    // A silent signal stays as it is, avoiding a division by zero.
    if (largest <= 0) {
        return;
    }
    const double scale = peak / largest;
    for (double& value : signal) {
        value *= scale;
    }
}

void FadeOut(Signal& signal, double seconds) {
    const std::size_t count = std::min(signal.size(), SamplesFor(seconds));
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t index = signal.size() - count + i;
        // Counting from i + 1 makes the last sample exactly zero; four samples get about 0.85,
        // 0.5, 0.15 and 0.
        signal[index] *= 1.0 - SmoothStep(static_cast<double>(i + 1) / static_cast<double>(count));
    }
}

std::vector<std::int16_t> ToPcm16(const Signal& signal) {
    std::vector<std::int16_t> out(signal.size());
    for (std::size_t i = 0; i < signal.size(); ++i) {
        // Clamping first keeps the result within 16 bits; the range is symmetric, -32767 to 32767.
        const double scaled = std::clamp(signal[i], -1.0, 1.0) * 32767.0;
        out[i] = static_cast<std::int16_t>(std::lround(scaled));
    }
    return out;
}

}  // namespace SoundGen
