#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Synth.h"

namespace SoundGen {

// One generated clip and the file name it is written under.
struct Sound {
    std::string file;
    std::vector<std::int16_t> samples;
};

// The music loop's timing: 8 bars of 4/4 at 90 beats per minute, 29400 samples per beat.
inline constexpr int kMusicBpm = 90;
inline constexpr int kMusicBars = 8;
inline constexpr int kBeatsPerBar = 4;
inline constexpr int kRisingSteps = 8;

std::size_t MusicLoopSamples();
// The fundamental of each step of the rising match sound, lowest first (a major pentatonic climb).
std::vector<double> RisingFrequencies();

Signal TileTap();
Signal UiTap();
Signal RisingNote(int step);
Signal Win();
Signal Lose();
Signal MusicLoop();
// Feedback for good moves and a soft "no" for a tap that undoes a selection.
Signal SuperMade();
Signal SuperFire();
Signal ComboFire();
Signal ObjectiveDone();
Signal Star();
Signal WrongTap();

// Every clip of the game, in a fixed order: tile_tap, ui_tap, rise0 .. rise7, win, lose, the feedback
// clips (super_made, super_fire, combo_fire, objective_done, star, wrong_tap), music.
std::vector<Sound> GenerateAll();

}  // namespace SoundGen
