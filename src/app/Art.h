/*
 * Holds the relative paths of the interface and effect pictures as constants, with one function
 * for the pictures that depend on a tile id. Nothing here checks that a file exists, so a wrong
 * path still compiles and a renamed picture has to be renamed here too.
 */
#pragma once

#include <string>

#include "platform/engine/ImageSlice.h"

// Asset paths of the game's own art, below the assets folder.
namespace Art {

// These constants are pointers to literals: comparing two with == compares addresses, not text, so
// compare them as std::string or std::string_view.
inline constexpr const char* Background = "ui/background.svg";
inline constexpr const char* Cell = "ui/cell.svg";
inline constexpr const char* GlassCell = "ui/glass.svg";
inline constexpr const char* BlockCell = "ui/block.svg";
inline constexpr const char* FrameTop = "ui/frame_top.svg";
inline constexpr const char* FrameEnd = "ui/frame_end.svg";
inline constexpr const char* Spot = "ui/spot.svg";
inline constexpr const char* CaptionPlate = "ui/caption.svg";
inline constexpr const char* Spark = "effects/spark.svg";
inline constexpr const char* Streak = "effects/streak.svg";
inline constexpr const char* Beam = "effects/beam.svg";
inline constexpr const char* Ring = "effects/ring.svg";
inline constexpr const char* Highlight = "ui/highlight.svg";
inline constexpr const char* Selection = "ui/selection.svg";
inline constexpr const char* Tick = "ui/tick.svg";
inline constexpr const char* Fader = "ui/fader.svg";
inline constexpr const char* Hand = "ui/hand.svg";
inline constexpr const char* TopBar = "ui/topbar.svg";
inline constexpr const char* HudColumn = "ui/hudcolumn.svg";
inline constexpr const char* PauseButton = "ui/pause.svg";
inline constexpr const char* StarBarBack = "ui/starbar_back.svg";
inline constexpr const char* StarBarFill = "ui/starbar_fill.svg";
inline constexpr const char* Star = "ui/star.svg";
inline constexpr const char* StarEmpty = "ui/star_empty.svg";
inline constexpr const char* ObjectiveEntry = "ui/objective.svg";
// PanelSlice below is measured on this picture. A panel.svg of another size, or with other corners
// or another title band, needs new numbers there.
inline constexpr const char* Panel = "ui/panel.svg";
// The panel's rounded corners, title band and shadow keep their shape at any size: the borders of its
// 900 x 860 picture.
inline constexpr Engine::ImageSlice PanelSlice{{900, 860}, 64, 190, 64, 76};
inline constexpr const char* Button = "ui/button.svg";
inline constexpr const char* ButtonWide = "ui/button_wide.svg";
inline constexpr const char* ButtonWideOff = "ui/button_wide_off.svg";
inline constexpr const char* Close = "ui/close.svg";
inline constexpr const char* Logo = "ui/logo.svg";
inline constexpr const char* Gear = "ui/gear.svg";
// From here to MotionOff the pictures come in pairs whose file names differ only in the ending _on
// or _off, one for each state of a setting.
inline constexpr const char* MusicOn = "ui/music_on.svg";
inline constexpr const char* MusicOff = "ui/music_off.svg";
inline constexpr const char* SoundOn = "ui/sound_on.svg";
inline constexpr const char* SoundOff = "ui/sound_off.svg";
inline constexpr const char* HintsOn = "ui/hints_on.svg";
inline constexpr const char* HintsOff = "ui/hints_off.svg";
inline constexpr const char* VibrationOn = "ui/vibration_on.svg";
inline constexpr const char* VibrationOff = "ui/vibration_off.svg";
inline constexpr const char* MotionOn = "ui/motion_on.svg";
inline constexpr const char* MotionOff = "ui/motion_off.svg";
inline constexpr const char* HintBadge = "ui/hint_badge.svg";
inline constexpr const char* PathDot = "ui/path_dot.svg";

// A crush particle in the colour of a tile id.
inline std::string CrushParticle(int id) {
    // Id 3 gives "effects/crush3.svg". The id is not checked, so each id passed in needs its own
    // picture. The result is a new string, unlike the constants above: a pointer taken from it is
    // valid only as long as that string lives.
    return "effects/crush" + std::to_string(id) + ".svg";
}

}  // namespace Art
