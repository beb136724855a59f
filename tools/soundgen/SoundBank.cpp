#include "SoundBank.h"

#include <algorithm>
#include <array>

namespace SoundGen {

namespace {

// Peak levels: the effects sit a little below full scale, the music well under them.
constexpr double kTapPeak = 0.8;
constexpr double kUiTapPeak = 0.6;
constexpr double kRisingPeak = 0.7;
constexpr double kWinPeak = 0.8;
constexpr double kLosePeak = 0.7;
constexpr double kMusicPeak = 0.35;
constexpr double kFeedbackPeak = 0.7;
constexpr double kWrongPeak = 0.45;

constexpr double kBeatSeconds = 60.0 / kMusicBpm;

Signal Silence(double seconds) {
    return Signal(SamplesFor(seconds), 0.0);
}

// A bar struck on a resonator: the fundamental, the bar's bright fourth partial and a faint high one.
Tone Marimba(double hz, double ring, double hold) {
    Tone tone;
    tone.frequency = hz;
    tone.partials = {{1.0, 1.0, ring}, {4.0, 0.3, ring * 0.22}, {9.2, 0.05, ring * 0.07}};
    tone.attack = 0.002;
    tone.hold = hold;
    tone.release = 0.04;
    return tone;
}

// A round, bell-like tone for the win figure.
Tone Bell(double hz, double ring, double hold) {
    Tone tone;
    tone.frequency = hz;
    tone.partials = {
        {1.0, 1.0, ring}, {2.0, 0.35, ring * 0.5}, {3.0, 0.12, ring * 0.25}, {4.2, 0.05, ring * 0.1}};
    tone.attack = 0.003;
    tone.hold = hold;
    tone.release = 0.1;
    return tone;
}

}  // namespace

std::size_t MusicLoopSamples() {
    return static_cast<std::size_t>(kMusicBars * kBeatsPerBar) * SamplesFor(kBeatSeconds);
}

std::vector<double> RisingFrequencies() {
    // C major pentatonic from C5: C D E G A C D E.
    const std::array<int, kRisingSteps> notes = {72, 74, 76, 79, 81, 84, 86, 88};
    std::vector<double> out;
    for (int note : notes) {
        out.push_back(MidiToHz(note));
    }
    return out;
}

Signal TileTap() {
    // A soft wooden click: a low, fast-dying body with two inharmonic modes and a short dull transient.
    Signal out = Silence(0.04);
    Tone wood;
    wood.frequency = 560;
    wood.partials = {{1.0, 1.0, 0.009}, {2.76, 0.45, 0.005}, {5.4, 0.18, 0.0025}};
    wood.attack = 0.0004;
    wood.hold = 0.04;
    wood.release = 0.001;
    AddTone(out, 0, wood, 1.0);
    Noise noise(0x7A11u);
    AddNoise(out, 0, {0.35, 0.0018, 0.012, 3500, 0}, noise);
    FadeOut(out, 0.006);
    Normalize(out, kTapPeak);
    return out;
}

Signal UiTap() {
    // Lighter and higher than the tile tap, and shorter.
    Signal out = Silence(0.028);
    Tone tick;
    tick.frequency = 1900;
    tick.partials = {{1.0, 1.0, 0.0045}, {2.3, 0.35, 0.0025}};
    tick.attack = 0.0003;
    tick.hold = 0.028;
    tick.release = 0.001;
    AddTone(out, 0, tick, 1.0);
    Noise noise(0x51CCu);
    AddNoise(out, 0, {0.15, 0.001, 0.008, 8000, 1500}, noise);
    FadeOut(out, 0.005);
    Normalize(out, kUiTapPeak);
    return out;
}

Signal RisingNote(int step) {
    const auto frequencies = RisingFrequencies();
    const auto index = static_cast<std::size_t>(std::clamp(step, 0, kRisingSteps - 1));
    Signal out = Silence(0.25);
    AddTone(out, 0, Marimba(frequencies[index], 0.09, 0.25), 1.0);
    Noise noise(0x0A11u + static_cast<std::uint32_t>(index));
    AddNoise(out, 0, {0.12, 0.0015, 0.01, 3000, 0}, noise);
    FadeOut(out, 0.03);
    Normalize(out, kRisingPeak);
    return out;
}

Signal Win() {
    // A bright arpeggio up two octaves of C major, its top note ringing, over a soft chord.
    Signal out = Silence(1.2);
    const std::array<int, 7> arpeggio = {72, 76, 79, 84, 88, 91, 96};
    for (std::size_t i = 0; i < arpeggio.size(); ++i) {
        const bool last = i + 1 == arpeggio.size();
        const double start = 0.075 * static_cast<double>(i);
        AddTone(out, start, Bell(MidiToHz(arpeggio[i]), last ? 0.5 : 0.3, 1.2 - start), last ? 0.7 : 0.5);
    }
    for (int note : {72, 76, 79, 84}) {
        Tone chord = Bell(MidiToHz(note), 0.45, 0.7);
        chord.attack = 0.05;
        AddTone(out, 0.45, chord, 0.22);
    }
    FadeOut(out, 0.25);
    Normalize(out, kWinPeak);
    return out;
}

Signal Lose() {
    // A gentle fall of a minor third, G4 to E4; the second note sags a little as it fades.
    Signal out = Silence(1.0);
    Tone first;
    first.frequency = MidiToHz(67);
    first.partials = {{1.0, 1.0, 0.6}, {2.0, 0.25, 0.3}, {3.0, 0.08, 0.15}};
    first.attack = 0.02;
    first.hold = 0.36;
    first.release = 0.12;
    AddTone(out, 0, first, 1.0);
    Tone second = first;
    second.frequency = MidiToHz(64);
    second.partials[0].decay = 0.8;
    second.hold = 0.42;
    second.release = 0.16;
    second.bendSemitones = -0.3;
    AddTone(out, 0.4, second, 1.0);
    FadeOut(out, 0.08);
    Normalize(out, kLosePeak);
    return out;
}

Signal MusicLoop() {
    // Eight bars, C Am F G C Em F G, with a soft pad, a plain bass on beats 1 and 3, a marimba tune
    // with a gentle echo and a quiet shaker on the off-beats. Everything is written around the loop, so
    // notes that ring past the last bar sound over the first and the end joins the start.
    const std::size_t size = MusicLoopSamples();
    Signal music(size, 0.0);
    Signal tune(size, 0.0);
    const double bar = kBeatSeconds * kBeatsPerBar;

    struct Chord {
        int bass;
        std::array<int, 3> pad;
    };
    const std::array<Chord, kMusicBars> chords = {{{48, {60, 64, 67}},
                                                   {45, {57, 60, 64}},
                                                   {41, {53, 57, 60}},
                                                   {43, {55, 59, 62}},
                                                   {48, {60, 64, 67}},
                                                   {40, {55, 59, 64}},
                                                   {41, {53, 57, 60}},
                                                   {43, {55, 59, 62}}}};
    for (std::size_t b = 0; b < chords.size(); ++b) {
        const double start = bar * static_cast<double>(b);
        for (int note : chords[b].pad) {
            Tone pad;
            pad.frequency = MidiToHz(note);
            pad.partials = {{1.0, 1.0, 4.0}, {2.0, 0.18, 2.0}, {3.0, 0.06, 1.0}};
            pad.attack = 0.35;
            pad.hold = bar - 0.1;
            pad.release = 0.5;
            AddTone(music, start, pad, 0.09, true);
            pad.frequency *= 1.0025;  // a slightly detuned twin makes the pad breathe
            AddTone(music, start, pad, 0.045, true);
        }
        for (int beat : {0, 2}) {
            Tone bass;
            bass.frequency = MidiToHz(chords[b].bass);
            bass.partials = {{1.0, 1.0, 1.2}, {2.0, 0.3, 0.4}, {3.0, 0.1, 0.2}};
            bass.attack = 0.012;
            bass.hold = kBeatSeconds * 1.8;
            bass.release = 0.15;
            AddTone(music, start + kBeatSeconds * beat, bass, 0.22, true);
        }
    }

    struct Note {
        double beat;  // from the start of the loop
        int midi;
        double beats;
        double level;
    };
    constexpr double lead = 0.16;
    constexpr double harmony = 0.08;
    const Note melody[] = {
        {0, 76, 1, lead},     {1, 79, 1, lead},      {2, 81, 0.5, lead},  {2.5, 79, 0.5, lead},
        {3, 76, 1, lead},     {2, 72, 2, harmony},                                              // C
        {4, 72, 1.5, lead},   {5.5, 74, 0.5, lead},  {6, 76, 1.5, lead},  {6, 69, 2, harmony},  // Am
        {8, 81, 1, lead},     {9, 79, 1, lead},      {10, 76, 1, lead},   {11, 72, 1, lead},
        {10, 69, 2, harmony},                                            // F
        {12, 74, 2, lead},    {14, 67, 1, lead},     {15, 69, 1, lead},  // G
        {16, 76, 0.5, lead},  {16.5, 79, 0.5, lead}, {17, 84, 1.5, lead}, {18.5, 81, 0.5, lead},
        {19, 79, 1, lead},    {18, 76, 2, harmony},                                              // C
        {20, 76, 1.5, lead},  {21.5, 79, 0.5, lead}, {22, 74, 2, lead},   {22, 71, 2, harmony},  // Em
        {24, 72, 1, lead},    {25, 74, 1, lead},     {26, 76, 1, lead},   {27, 79, 1, lead},
        {26, 72, 2, harmony},  // F
        {28, 74, 1.5, lead},  {29.5, 72, 0.5, lead}, {30, 74, 1, lead},   {31, 67, 1, lead},
        {30, 71, 2, harmony},  // G
    };
    for (const Note& note : melody) {
        Tone struck = Marimba(MidiToHz(note.midi), 0.45, note.beats * kBeatSeconds + 0.2);
        struck.attack = 0.005;
        struck.release = 0.2;
        AddTone(tune, kBeatSeconds * note.beat, struck, note.level, true);
    }
    LoopEcho(tune, SamplesFor(kBeatSeconds * 0.75), 0.35, 0.3);
    for (std::size_t i = 0; i < size; ++i) {
        music[i] += tune[i];
    }

    Noise noise(0x5EEDu);
    for (int beat = 0; beat < kMusicBars * kBeatsPerBar; ++beat) {
        const double level = beat % 2 == 1 ? 0.03 : 0.02;
        AddNoise(music, kBeatSeconds * (beat + 0.5), {level, 0.03, 0.09, 11000, 5000}, noise, true);
    }
    Normalize(music, kMusicPeak);
    return music;
}

Signal SuperMade() {
    // A quick sparkle: three bell notes leaping up (G5, D6, G6) over a soft shimmer.
    Signal out = Silence(0.45);
    const std::array<int, 3> notes = {79, 86, 91};
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const double start = 0.05 * static_cast<double>(i);
        AddTone(out, start, Bell(MidiToHz(notes[i]), 0.18, 0.4 - start), i + 1 == notes.size() ? 0.8 : 0.55);
    }
    Noise noise(0x5AA7u);
    AddNoise(out, 0.02, {0.08, 0.08, 0.3, 12000, 6000}, noise);
    FadeOut(out, 0.08);
    Normalize(out, kFeedbackPeak);
    return out;
}

Signal SuperFire() {
    // A whoosh: a noise sweep with a falling tone under it.
    Signal out = Silence(0.35);
    Tone fall;
    fall.frequency = MidiToHz(76);
    fall.partials = {{1.0, 1.0, 0.12}, {2.0, 0.3, 0.06}};
    fall.attack = 0.004;
    fall.hold = 0.28;
    fall.release = 0.05;
    fall.bendSemitones = -14;
    AddTone(out, 0, fall, 0.6);
    Noise noise(0xF1E5u);
    AddNoise(out, 0, {0.9, 0.09, 0.32, 5000, 700}, noise);
    FadeOut(out, 0.05);
    Normalize(out, kFeedbackPeak);
    return out;
}

Signal ComboFire() {
    // Bigger than a single fire: a low thump, a longer whoosh and a bright chord on top.
    Signal out = Silence(0.7);
    Tone thump;
    thump.frequency = MidiToHz(40);
    thump.partials = {{1.0, 1.0, 0.18}, {2.0, 0.4, 0.08}};
    thump.attack = 0.003;
    thump.hold = 0.4;
    thump.release = 0.1;
    thump.bendSemitones = -7;
    AddTone(out, 0, thump, 1.0);
    Noise noise(0xC0B0u);
    AddNoise(out, 0, {0.9, 0.16, 0.6, 4500, 400}, noise);
    for (int note : {72, 79, 84}) {
        AddTone(out, 0.06, Bell(MidiToHz(note), 0.3, 0.5), 0.3);
    }
    FadeOut(out, 0.1);
    Normalize(out, kFeedbackPeak);
    return out;
}

Signal ObjectiveDone() {
    // A bright "done": a rising fourth, E6 then A6, the second ringing on.
    Signal out = Silence(0.6);
    AddTone(out, 0, Bell(MidiToHz(88), 0.2, 0.15), 0.6);
    AddTone(out, 0.11, Bell(MidiToHz(93), 0.35, 0.45), 0.8);
    FadeOut(out, 0.1);
    Normalize(out, kFeedbackPeak);
    return out;
}

Signal Star() {
    // One clear bell high up (C7) with a faint octave glint.
    Signal out = Silence(0.5);
    AddTone(out, 0, Bell(MidiToHz(96), 0.3, 0.45), 0.8);
    AddTone(out, 0.03, Bell(MidiToHz(108), 0.08, 0.2), 0.2);
    FadeOut(out, 0.1);
    Normalize(out, kFeedbackPeak);
    return out;
}

Signal WrongTap() {
    // A soft, low "no": two short dull notes stepping down, quieter than the taps.
    Signal out = Silence(0.22);
    for (int i = 0; i < 2; ++i) {
        Tone dull;
        dull.frequency = MidiToHz(i == 0 ? 57 : 53);
        dull.partials = {{1.0, 1.0, 0.05}, {2.0, 0.15, 0.02}};
        dull.attack = 0.004;
        dull.hold = 0.08;
        dull.release = 0.02;
        AddTone(out, 0.09 * i, dull, 1.0);
    }
    FadeOut(out, 0.02);
    Normalize(out, kWrongPeak);
    return out;
}

std::vector<Sound> GenerateAll() {
    std::vector<Sound> sounds;
    sounds.push_back({"tile_tap.wav", ToPcm16(TileTap())});
    sounds.push_back({"ui_tap.wav", ToPcm16(UiTap())});
    for (int step = 0; step < kRisingSteps; ++step) {
        sounds.push_back({"rise" + std::to_string(step) + ".wav", ToPcm16(RisingNote(step))});
    }
    sounds.push_back({"win.wav", ToPcm16(Win())});
    sounds.push_back({"lose.wav", ToPcm16(Lose())});
    sounds.push_back({"super_made.wav", ToPcm16(SuperMade())});
    sounds.push_back({"super_fire.wav", ToPcm16(SuperFire())});
    sounds.push_back({"combo_fire.wav", ToPcm16(ComboFire())});
    sounds.push_back({"objective_done.wav", ToPcm16(ObjectiveDone())});
    sounds.push_back({"star.wav", ToPcm16(Star())});
    sounds.push_back({"wrong_tap.wav", ToPcm16(WrongTap())});
    sounds.push_back({"music.wav", ToPcm16(MusicLoop())});
    return sounds;
}

}  // namespace SoundGen
