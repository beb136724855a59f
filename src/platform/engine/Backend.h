#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/engine/DrawList.h"
#include "platform/engine/InputState.h"
#include "platform/engine/MathTypes.h"

namespace Engine {

// Size of a text as drawn with a font, in the same units as the font size it was measured at.
struct TextExtent {
    float Width = 0;
    float Height = 0;
};

// A sound player's handle: one per audio source component, never reused in a run. 0 means none.
using AudioSourceId = std::uint32_t;

// The seam between the engine and a platform (headless, desktop, web). A backend (or the host it runs
// in) owns the frame loop, and it owns every system resource (window, GPU, audio device, fonts); the
// engine owns the game's objects and calls the backend only through these operations, all on the main
// thread. No operation may block for long: the web build has no threads and must return to the
// browser every frame.
//
// Frame protocol (whoever owns the loop: the backend's own loop, or a host such as the browser that
// calls back once per frame):
//   0. Engine::Prepare(backend) once, before the first frame (the backends' constructors do it).
//   1. Engine::QueueInput(event) for each input event since the last frame (touches, keys, mouse, text).
//   2. Engine::RunFrame(dt): advances game time by dt seconds, runs the frame and, at its end, calls
//      Present() exactly once.
//   3. Stop when QuitRequested() (the backend's own flag, set by RequestQuit()) or the window closes;
//      Engine::Shutdown() then destroys what is left and uninstalls the backend.
// When Engine::IsAnimating() is false the loop may wait for input (up to a timeout) before the next
// frame; dt is then the real time that passed, which the engine clamps to Engine::MaxFrameDelta.
class Backend {
public:
    virtual ~Backend() = default;

    // [SECTION] frame loop
    // Asks the loop to stop after the current frame. Safe to call from inside RunFrame.
    virtual void RequestQuit() = 0;
    // True once RequestQuit() was called.
    virtual bool QuitRequested() const = 0;

    // [SECTION] screen
    // Drawable size of the window (or the virtual screen) in pixels; read by the engine every frame.
    virtual PixelSize ScreenSize() const = 0;
    // The screen's unsafe edges (a notch, a home bar), in the same pixels; none by default.
    virtual ScreenInsets SafeInsets() const { return {}; }
    // Says a line to a screen reader where the platform has one (the page's live region); others
    // ignore it.
    virtual void Announce(std::string_view) {}
    // True when the player asked the platform for less motion (the browser's prefers-reduced-motion).
    virtual bool PrefersReducedMotion() const { return false; }
    // A short buzz of the device, where it has one (a phone's browser); nothing by default.
    virtual void Vibrate(int /*milliseconds*/) {}
    // Physical pixels per logical pixel (1 on ordinary screens, 2 on high-density ones).
    virtual float DpiScale() const = 0;
    // Switches between window and full screen where the platform has both; others ignore it.
    virtual void SetFullscreen(bool fullscreen) = 0;

    // [SECTION] drawing
    // Shows one frame. Called by RunFrame at its end; `list` is valid only during the call, and empty
    // when the backend does not want draw lists.
    virtual void Present(const DrawList& list) = 0;
    // True when Present needs the frame's draw list. A backend that shows nothing says false, and the
    // engine does not build one. Read every frame.
    virtual bool WantsDrawList() const { return true; }
    // Pixel size of an image asset (path below the assets folder; an SVG's own size), or nothing when it
    // cannot be loaded. Called when a sprite or image gets a new asset; the result may be cached.
    virtual std::optional<PixelSize> TextureSize(std::string_view assetPath) = 0;
    // Size of `text` (UTF-8, one line) in the font at `fontAssetPath` (empty: the default font) at
    // `fontSize`; the result is in the units of `fontSize`. Never fails: a missing font is measured
    // with a fallback.
    virtual TextExtent MeasureText(std::string_view fontAssetPath, float fontSize, std::string_view text) = 0;
    // Pictures the scene can show soon, placed as its sprites are (the next presented frame's camera
    // places them): a backend may decode them and make their copies ahead, between frames, so that
    // their first appearance costs that frame nothing. Optional; ignored by default.
    virtual void PicturesAhead(const std::vector<SpriteDraw>& /*pictures*/) {}
    // The same for the interface's images, shown or not, at their areas as laid out now (a pressed
    // button's shade listed as a tint of its own). Optional; ignored by default.
    virtual void InterfaceAhead(const std::vector<UiDraw>& /*images*/) {}
    // Writes the last presented frame to a PNG file. Returns false (and writes nothing) when the
    // backend cannot; the engine logs the outcome.
    virtual bool SaveScreenshot(const std::filesystem::path& pngPath) = 0;

    // [SECTION] audio (clips by asset path below the assets folder; a missing device or clip is silence)
    // Loads a clip ahead of its first play; optional, plays load on demand.
    virtual void AudioPreload(std::string_view clipPath) = 0;
    // Starts the source's main clip from the beginning, replacing what it played before; `loop` repeats
    // it without end (music). Plays silently while the source is muted.
    virtual void AudioPlay(AudioSourceId source, std::string_view clipPath, bool loop, float volume) = 0;
    // Plays a clip once on top of whatever the source plays, at `volume` times the source's volume.
    // Several one-shots of the same clip overlap.
    virtual void AudioPlayOneShot(AudioSourceId source, std::string_view clipPath, float volume) = 0;
    // Stops the source's main clip and its one-shots.
    virtual void AudioStop(AudioSourceId source) = 0;
    // A muted source goes on playing (its position advances) but is not heard.
    virtual void AudioSetMute(AudioSourceId source, bool muted) = 0;
    // Volume 0..1 of everything the source plays.
    virtual void AudioSetVolume(AudioSourceId source, float volume) = 0;
    // The source's component is gone: stop it and forget the handle.
    virtual void AudioRelease(AudioSourceId source) = 0;
    // True when sounds can actually be heard (a device is open).
    virtual bool AudioAvailable() const = 0;

    // [SECTION] input made by the program (scripts, tests)
    // A tap at screen pixels as this platform's own input delivers one: the finger (or the mouse)
    // goes down in the next frame and up in the one after. By default through the engine's input
    // queue as touch `finger`; a backend with an event queue of its own (the desktop window) sends it
    // through that, as the player's own clicks go.
    virtual void InjectTap(Vec2 screen, std::int64_t finger);
};

// [SECTION] what the engine offers a backend (implemented by the engine runtime)

// Installs the backend the engine talks to, before the first frame.
void Prepare(Backend& backend);
// Runs one frame `dt` seconds after the previous one (see the frame protocol above).
void RunFrame(double dt);
// After the last frame: destroys every scene and object (their OnDestroy runs), forgets the registered
// scenes, resets the game clock and uninstalls the backend.
void Shutdown();
// Installs a backend (null: none; the engine then draws and plays nothing).
void SetBackend(Backend* backend);
Backend* CurrentBackend();
// Queues one input event for the next frame.
void QueueInput(const InputEvent& event);
// True while anything moves or waits on game time: running tweens, routines, delayed calls, scheduled
// clock callbacks, a scene load in progress, recent input, or a component that asked to be kept awake.
bool IsAnimating();
// Destroys every scene and object, forgets the registered scenes, clears input and tweens and resets
// the game clock; the installed backend stays. For tests and tools that run several sessions.
void Reset();
// The longest frame the engine accepts; a longer dt (a stall, a sleeping loop) is clamped to it.
inline constexpr double MaxFrameDelta = 0.1;

}  // namespace Engine
