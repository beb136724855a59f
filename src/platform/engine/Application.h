#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/engine/MathTypes.h"

namespace Engine {

// Process-wide settings and requests to the backend.
class Application {
public:
    // Frames per second the backend aims for (default 60; 0 or less: as fast as the platform allows).
    static void SetTargetFrameRate(int framesPerSecond);
    static int TargetFrameRate();
    // Asks the backend to end the run after this frame.
    static void Quit();
    // Asks the backend to write the current frame to a PNG and logs the outcome; false when it cannot.
    static bool SaveScreenshot(const std::filesystem::path& pngPath);
    // Keeps IsAnimating() true for at least this many seconds of game time (timers without tweens).
    static void KeepAwake(double seconds);
    static void SetFullscreen(bool fullscreen);
    // The screen (window) size in pixels, from the backend (1080 x 1920 without one).
    static PixelSize ScreenSize();
    // The screen's unsafe edges in pixels, from the backend (none without one).
    static ScreenInsets SafeInsets();
    // Hands a line to the platform's screen reader (moves, objectives, the end of a level).
    static void Announce(std::string_view text);
    // Whether the game should keep its motion short: no shakes, confetti or long flights. The game's own
    // setting when it has one (SetReducedMotion), else whether the platform asks for less motion;
    // effects read it as they start.
    static bool ReducedMotion();
    // On or off whatever the platform prefers; none: follow the platform.
    static void SetReducedMotion(std::optional<bool> reduced);
    // Asks the platform for a short buzz; the game decides whether the player wants it.
    static void Vibrate(int milliseconds);
};

}  // namespace Engine
