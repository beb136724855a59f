#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Backend.h"
#include "platform/engine/DrawList.h"
#include "platform/sdl/SdlInputMapper.h"

struct SDL_Renderer;
struct SDL_Window;
union SDL_Event;

namespace Engine {

class SdlAudio;
class SdlFontCache;
class SdlTextureCache;

// The desktop backend: one resizable, high-DPI aware SDL window showing the world through the main
// camera and the reference canvas fitted whole inside it (letterboxed), input from mouse, touch screen
// and keyboard, sound through SDL_mixer. The loop runs at the engine's target frame rate while anything
// animates and sleeps in SDL_WaitEventTimeout while nothing does, waking at once for input or finished
// asynchronous work (a download, a background job: Platform::MainThread::Wake).
//
// [SECTION] index: creation · driving the loop · parts for tests · Backend
class SdlBackend final : public Backend {
public:
    struct Options {
        std::string Title = "Tumbletap";
        // Window size in window points (shrunk to fit a smaller display, keeping the shape).
        PixelSize WindowSize{540, 960};
        bool Fullscreen = false;
        bool VSync = true;
        // An SDL render driver name ("software", "opengl", ...); empty: SDL's choice, accelerated first.
        // The SDL_RENDER_DRIVER environment variable wins over this.
        std::string RenderDriver;
        // Run() also stops after this many frames or seconds of real time (0: only on quit).
        std::uint64_t MaxFrames = 0;
        double MaxSeconds = 0;
        // The longest sleep while nothing animates; a frame still runs this often.
        double IdleWakeSeconds = 0.25;
    };

    // [SECTION] creation
    // Opens the window and installs the backend in the engine; nothing, with the reason in `error`,
    // when there is no display or no renderer. Only one may exist at a time.
    static std::unique_ptr<SdlBackend> Create(const Options& options, std::string* error = nullptr);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // [SECTION] driving the loop
    // The desktop loop: frames at the engine's target rate while anything animates, a sleep in
    // SDL_WaitEventTimeout while nothing does; until quit is requested, the window closes or a limit
    // of the options is reached. Returns the process exit code (0).
    int Run();
    // One pass of the loop without waiting: the SDL events queued now, finished HTTP transfers, then
    // one engine frame (dt: the real time since the previous one).
    void PumpFrame();
    // Frames run so far.
    std::uint64_t Frames() const { return frames; }
    // Frames whose picture equalled the one on the screen, so nothing was drawn.
    std::uint64_t SkippedFrames() const { return skippedFrames; }
    // Whether the window shows full screen (F11, or SetFullscreen).
    bool Fullscreen() const { return fullscreen; }
    // Window points to drawable pixels, per axis (both 1 on ordinary screens).
    Vec2 PointsToPixels() const { return pointsToPixels; }

    // [SECTION] parts for tests
    SDL_Window* Window() const { return window; }
    SDL_Renderer* Renderer() const { return renderer; }
    SdlTextureCache& Textures() { return *textures; }
    SdlFontCache& Fonts() { return *fonts; }
    SdlAudio& Audio() { return *audio; }

    // [SECTION] Backend
    void RequestQuit() override { quit = true; }
    bool QuitRequested() const override { return quit; }
    PixelSize ScreenSize() const override { return screen; }
    float DpiScale() const override { return pointsToPixels.x; }
    void SetFullscreen(bool fullscreen) override;
    void Present(const DrawList& list) override;
    std::optional<PixelSize> TextureSize(std::string_view assetPath) override;
    TextExtent MeasureText(std::string_view fontAssetPath, float fontSize, std::string_view text) override;
    bool SaveScreenshot(const std::filesystem::path& pngPath) override;
    void AudioPreload(std::string_view clipPath) override;
    void AudioPlay(AudioSourceId source, std::string_view clipPath, bool loop, float volume) override;
    void AudioPlayOneShot(AudioSourceId source, std::string_view clipPath, float volume) override;
    void AudioStop(AudioSourceId source) override;
    void AudioSetMute(AudioSourceId source, bool muted) override;
    void AudioSetVolume(AudioSourceId source, float volume) override;
    void AudioRelease(AudioSourceId source) override;
    bool AudioAvailable() const override;
    // A left click at the screen pixels, pushed into the window's own event queue: it takes the road
    // of the player's mouse (SDL's events, the input mapping, the engine's touches). `finger` is not
    // used; the mouse is one pointer.
    void InjectTap(Vec2 screen, std::int64_t finger) override;

private:
    explicit SdlBackend(const Options& options);
    bool Open(std::string* error);
    void HandleEvent(const SDL_Event& event);
    void UpdateScreenSize();
    void WaitForNextFrame();
    void Render(const DrawList& list);
    void DrawSprites(const DrawList& list);
    void DrawUi(const DrawList& list);
    void DrawSliced(const UiDraw& element, Rect area);
    static double Seconds();

    Options options;
    bool sdlReady = false;
    bool imageReady = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlTextureCache> textures;
    std::unique_ptr<SdlFontCache> fonts;
    std::unique_ptr<SdlAudio> audio;
    std::uint32_t wakeEventType = 0;

    SdlInputMapper input;
    std::vector<InputEvent> translated;
    PixelSize screen{1, 1};
    Vec2 pointsToPixels{1, 1};
    bool fullscreen = false;
    // Full screen made as a borderless window over the display (X11), and the windowed area to
    // return to.
    bool coversDisplay = false;
    struct {
        int x = 0, y = 0, w = 0, h = 0;
    } windowedArea;
    bool quit = false;
    std::uint64_t frames = 0;
    std::uint64_t skippedFrames = 0;
    bool redraw = true;
    double lastFrameTime = -1;
    DrawList lastList;  // the last presented frame, drawn again for a screenshot
    bool presented = false;
};

}  // namespace Engine
