#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Backend.h"

namespace Engine {

// A complete backend without a window: a virtual clock advanced by fixed frames (1/60 s) as fast as
// the machine runs, except that a frame waits for the answers of pending HTTP requests (so a download
// lands at the same frame on every run); input injected by tests and scripts, the latest audio
// requests (and, on request, the last draw list) kept for inspection, nothing drawn or heard.
class HeadlessBackend final : public Backend {
public:
    struct Options {
        PixelSize Screen{1080, 1920};
        double FrameSeconds = 1.0 / 60.0;
        // Run() stops after this many frames or seconds of game time (0 for both: only when quit is
        // requested).
        std::uint64_t MaxFrames = 0;
        double MaxSeconds = 0;
        // Keep each frame's draw list for LastDrawList(); off, the engine builds none.
        bool KeepDrawList = false;
        // The audio requests kept; older ones are forgotten (AudioRequestCount() counts them all).
        size_t AudioRecordLimit = 4096;
    };

    // Installs itself as the engine's backend; uninstalls itself when destroyed.
    HeadlessBackend();
    explicit HeadlessBackend(Options options);
    ~HeadlessBackend() override;
    HeadlessBackend(const HeadlessBackend&) = delete;
    HeadlessBackend& operator=(const HeadlessBackend&) = delete;

    // [SECTION] driving the frames
    // The backend's own loop: frames of FrameSeconds until quit is requested or a limit of the
    // options is reached. Returns the process exit code (0).
    int Run();
    // Runs `frames` frames of FrameSeconds each.
    void Step(int frames = 1);
    // Runs frames until at least `seconds` of game time have passed.
    void RunSeconds(double seconds);
    // Runs frames until `condition` holds after a frame (true) or `maxSeconds` passed (false).
    bool RunUntil(const std::function<bool()>& condition, double maxSeconds);
    double FrameSeconds() const { return options.FrameSeconds; }

    // [SECTION] input for the next frame (screen pixels, origin top-left, y down)
    void TouchDown(std::int64_t finger, Vec2 screen);
    void TouchMove(std::int64_t finger, Vec2 screen);
    void TouchUp(std::int64_t finger, Vec2 screen);
    void TouchCancel(std::int64_t finger);
    // A finger down and up again: Began in the next frame, Ended in the one after.
    void Tap(Vec2 screen, std::int64_t finger = 0);
    // A tap on the screen point under a world point of the main camera (false without a camera).
    bool TapWorld(Vec3 world, std::int64_t finger = 0);
    // A left mouse click as the desktop reports it: mouse events plus a touch with MouseTouchId.
    void Click(Vec2 screen);
    // A key pressed and released: GetKeyDown is true in the next frame.
    void PressKey(Key key);
    // The mouse wheel turned by these notches (y positive: scroll up).
    void Wheel(Vec2 notches);
    void TypeText(const std::string& text);
    // Clicks a user-interface button by object name or label text at once (false when none).
    static bool ClickButton(const std::string& name);

    // [SECTION] inspection
    // The draw list of the last frame; empty unless KeepDrawList is on.
    const DrawList& LastDrawList() const { return lastDrawList; }
    void SetKeepDrawList(bool keep) { options.KeepDrawList = keep; }
    std::uint64_t PresentedFrames() const { return presentedFrames; }
    struct AudioRequest {
        enum class Kind : std::uint8_t { Preload, Play, PlayOneShot, Stop, Mute, Volume, Release };
        Kind Type = Kind::Play;
        AudioSourceId Source = 0;
        std::string Clip;
        bool Loop = false;
        float Volume = 1;
        bool Muted = false;
    };
    // The latest requests, oldest first (at most AudioRecordLimit of them).
    const std::deque<AudioRequest>& AudioRequests() const { return audioRequests; }
    // Every request since the start or the last ClearAudioRequests().
    std::uint64_t AudioRequestCount() const { return audioRequestCount; }
    void ClearAudioRequests() {
        audioRequests.clear();
        audioRequestCount = 0;
    }
    // True when the source is muted by its last mute request.
    bool IsMuted(AudioSourceId source) const;

    void SetScreenSize(PixelSize size) { options.Screen = size; }
    // A notch or a home bar, as a phone's browser reports them.
    void SetSafeInsets(ScreenInsets insets) { safeInsets = insets; }
    // Fixes the size reported for an image asset (otherwise read from the file, else 100 x 100).
    void SetTextureSize(const std::string& assetPath, PixelSize size) { textureSizes[assetPath] = size; }
    // The pictures last announced ahead (Engine::PicturesAhead).
    const std::vector<SpriteDraw>& PicturesAheadSeen() const { return picturesAhead; }
    const std::vector<UiDraw>& InterfaceAheadSeen() const { return interfaceAhead; }

    // [SECTION] Backend
    void RequestQuit() override { quit = true; }
    bool QuitRequested() const override { return quit; }
    PixelSize ScreenSize() const override { return options.Screen; }
    ScreenInsets SafeInsets() const override { return safeInsets; }
    // Lines for a screen reader are kept (never logged), for tests to read.
    void Announce(std::string_view text) override { announced.emplace_back(text); }
    const std::vector<std::string>& Announced() const { return announced; }
    // Buzz requests are kept (in milliseconds, never logged), for tests to read.
    void Vibrate(int milliseconds) override { vibrations.push_back(milliseconds); }
    // What the platform says about motion, as a browser's prefers-reduced-motion would (default: no).
    bool PrefersReducedMotion() const override { return prefersReducedMotion; }
    void SetPrefersReducedMotion(bool prefers) { prefersReducedMotion = prefers; }
    const std::vector<int>& Vibrations() const { return vibrations; }
    float DpiScale() const override { return 1.0f; }
    void SetFullscreen(bool) override {}
    void Present(const DrawList& list) override;
    bool WantsDrawList() const override { return options.KeepDrawList; }
    std::optional<PixelSize> TextureSize(std::string_view assetPath) override;
    void PicturesAhead(const std::vector<SpriteDraw>& pictures) override { picturesAhead = pictures; }
    void InterfaceAhead(const std::vector<UiDraw>& images) override { interfaceAhead = images; }
    // Fixed metrics: half the font size per character, 1.2 times the font size high.
    TextExtent MeasureText(std::string_view fontAssetPath, float fontSize, std::string_view text) override;
    // There is no picture: writes nothing and returns false.
    bool SaveScreenshot(const std::filesystem::path& pngPath) override;
    void AudioPreload(std::string_view clipPath) override;
    void AudioPlay(AudioSourceId source, std::string_view clipPath, bool loop, float volume) override;
    void AudioPlayOneShot(AudioSourceId source, std::string_view clipPath, float volume) override;
    void AudioStop(AudioSourceId source) override;
    void AudioSetMute(AudioSourceId source, bool muted) override;
    void AudioSetVolume(AudioSourceId source, float volume) override;
    void AudioRelease(AudioSourceId source) override;
    bool AudioAvailable() const override { return false; }

private:
    // One frame, after the pending requests' answers are in.
    void Frame();
    void Record(AudioRequest request);

    Options options;

    ScreenInsets safeInsets;
    std::vector<std::string> announced;
    std::vector<int> vibrations;
    bool prefersReducedMotion = false;
    bool quit = false;
    DrawList lastDrawList;
    std::uint64_t presentedFrames = 0;
    std::deque<AudioRequest> audioRequests;
    std::uint64_t audioRequestCount = 0;
    std::map<AudioSourceId, bool> mutedSources;
    std::map<std::string, PixelSize, std::less<>> textureSizes;
    std::vector<SpriteDraw> picturesAhead;
    std::vector<UiDraw> interfaceAhead;
};

}  // namespace Engine
