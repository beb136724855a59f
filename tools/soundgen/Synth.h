#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace SoundGen {

inline constexpr int kSampleRate = 44100;

// A clip while it is synthesized: one value per sample, nominally between -1 and 1.
using Signal = std::vector<double>;

// Our own tiny noise source (xorshift32) so that every build writes the same bytes.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state(seed == 0 ? 0x9E3779B9u : seed) {}
    // A value in [-1, 1).
    double Next();

private:
    std::uint32_t state;
};

// One sine component of a tone: frequency as a multiple of the tone's, level, and the time in seconds
// in which it decays to 1/e.
struct Partial {
    double ratio = 1;
    double level = 1;
    double decay = 1;
};

// A struck or sung note. It rises over attack seconds (a smooth ramp, so no click), rings with its
// partials' decays, and after hold seconds fades to silence over release seconds.
struct Tone {
    double frequency = 440;
    std::vector<Partial> partials;
    double attack = 0.002;
    double hold = 0.2;
    double release = 0.05;
    double bendSemitones = 0;  // pitch glide over the hold time
};

// A burst of filtered noise (mallet and click transients, shakers).
struct NoiseBurst {
    double level = 1;
    double decay = 0.002;
    double length = 0.02;
    double lowpassHz = 8000;
    double highpassHz = 0;  // 0: no high-pass
};

std::size_t SamplesFor(double seconds);
double MidiToHz(double note);

// Adds the tone at start seconds. With wrap the signal is a loop and sound past its end continues at
// its start; without wrap it is cut at the end.
void AddTone(Signal& out, double start, const Tone& tone, double gain, bool wrap = false);
void AddNoise(Signal& out, double start, const NoiseBurst& burst, Noise& noise, bool wrap = false);

// A feedback echo (delay in samples) computed around the loop, so that the echoes of the last bar sound
// over the first one and the loop stays seamless.
void LoopEcho(Signal& signal, std::size_t delay, double feedback, double mix);

// Scales the signal so that its largest magnitude is peak.
void Normalize(Signal& signal, double peak);
// Fades the last seconds of a one-shot clip down to silence.
void FadeOut(Signal& signal, double seconds);
// 16-bit samples, rounded and clamped.
std::vector<std::int16_t> ToPcm16(const Signal& signal);

}  // namespace SoundGen
