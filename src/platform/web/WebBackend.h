#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/Backend.h"
#include "platform/engine/Ui.h"
#include "platform/web/WebDrawEncoder.h"
#include "platform/web/WebInputMapper.h"

namespace Engine {

// The browser backend. The browser owns the loop: Start() asks for an animation frame and each one
// runs one engine frame with the real time since the last; while nothing animates, no finger is down
// and nothing waits, and while the page is hidden, no frame is asked for at all (so an idle or hidden
// game costs nothing and plays no sound). Input, a finished download or background job
// (Platform::MainThread::Wake), a resize, a picture that finished decoding or the page coming back
// asks for the next frame; the game clock then goes on from where it stopped, one frame later.
//
// Drawing goes to the page's canvas, sized to the screen in device pixels; the page draws the SVG
// sprites itself (sharp at any density), tinted copies cached, texts in the shipped Comfortaa.
// Sound is Web Audio, unlocked by the first touch.
//
// [SECTION] index: creation · the loop · Backend · what the page reports
class WebBackend final : public Backend {
public:
    // [SECTION] creation
    // Sets the page up (canvas, listeners) and installs the backend in the engine. Failed() says
    // whether there is a canvas to draw on (the page then shows why there is none).
    WebBackend();
    ~WebBackend() override;
    WebBackend(const WebBackend&) = delete;
    WebBackend& operator=(const WebBackend&) = delete;
    bool Failed() const { return failed; }

    // [SECTION] the loop
    // Asks for the first animation frame.
    void Start();
    // Asks for a frame soon when the loop is idle; any thread of this (threadless) build.
    void Wake();
    std::uint64_t Frames() const { return frames; }
    // Frames whose picture was the one on the screen, so nothing was drawn.
    std::uint64_t SkippedFrames() const { return skippedFrames; }
    bool Looping() const { return looping; }
    // How long the last frames took on the main thread (the engine's frame and its drawing), in
    // milliseconds, oldest first; at most FrameRecord of them.
    static constexpr size_t FrameRecord = 600;
    std::vector<float> RecentFrameMilliseconds() const;
    // Called after every frame the engine ran (the game tells the page what it shows).
    std::function<void()> afterFrame;

    // [SECTION] Backend
    void RequestQuit() override { quit = true; }
    bool QuitRequested() const override { return quit; }
    PixelSize ScreenSize() const override { return screen; }
    ScreenInsets SafeInsets() const override { return insets; }
    void Announce(std::string_view text) override;
    bool PrefersReducedMotion() const override;
    void Vibrate(int milliseconds) override;
    float DpiScale() const override { return dpiScale; }
    void SetFullscreen(bool fullscreen) override;
    void Present(const DrawList& list) override;
    std::optional<PixelSize> TextureSize(std::string_view assetPath) override;
    void PicturesAhead(const std::vector<SpriteDraw>& pictures) override { ahead = pictures; }
    void InterfaceAhead(const std::vector<UiDraw>& images) override { interfaceAhead = images; }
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

    // [SECTION] what the page reports (WebGlue.h's entry points land here)
    void OnPointer(WebInputMapper::Phase phase, std::int64_t pointerId, Vec2 position, bool isMouse,
                   int button);
    void OnKey(bool down, std::string_view code);
    void OnText(std::string_view text);
    // The wheel turned by this many notches (y positive: scroll up).
    void OnWheel(Vec2 notches);
    void OnVisibility(bool visible);
    void OnResize();
    void OnFocusLost();
    void OnRedraw();
    // A button of the page's accessible layer was pressed (by the keyboard or a screen reader).
    void OnAccessiblePress(ObjectId object);

    // The one instance, while it exists.
    static WebBackend* Active() { return active; }

private:
    bool OnAnimationFrame(double milliseconds);
    void Queue(const std::vector<InputEvent>& events);
    void ReadScreen();
    // Hands the page the buttons a player can press now, when they changed.
    void OfferButtons(const DrawList& list);

    bool failed = false;
    bool quit = false;
    bool looping = false;
    bool hidden = false;
    bool redraw = true;
    bool wakePending = false;
    double lastFrameMs = -1;
    std::uint64_t frames = 0;
    std::uint64_t skippedFrames = 0;
    std::vector<float> frameMilliseconds;  // a ring of FrameRecord
    PixelSize screen{1, 1};
    ScreenInsets insets;
    std::vector<ReachableButton> offeredButtons;  // what the page's accessible layer holds
    std::optional<std::uint64_t> offeredKey;      // Ui::ReachabilityKey of the frame they were found after
    float dpiScale = 1;
    WebInputMapper input;
    std::vector<InputEvent> translated;
    WebDrawEncoder encoder;
    std::vector<float> shown;            // the commands on the screen now
    std::vector<SpriteDraw> ahead;       // pictures to prepare ahead, placed by the next frame's camera
    std::vector<UiDraw> interfaceAhead;  // and the interface's, sized by the next frame's canvas
    std::unordered_map<std::string, std::optional<PixelSize>> textureSizes;
    static inline WebBackend* active = nullptr;
};

}  // namespace Engine
