/*
 * Runs the engine without a window in frames of fixed length: a script queues input, runs some
 * frames and inspects what was kept. Step, RunSeconds, RunUntil and Run all advance through
 * Frame(), which waits for pending HTTP answers first. Touch, mouse and key calls only queue
 * events for a coming frame, whereas ClickButton acts at once. Audio calls play nothing; they go
 * to Record() together with the source's mute state.
 */
#include "platform/headless/HeadlessBackend.h"

#include <cmath>

#include "platform/engine/Camera.h"
#include "platform/engine/ImageFileSize.h"
#include "platform/engine/Time.h"
#include "platform/engine/Ui.h"
#include "platform/services/HttpClient.h"
#include "platform/services/Log.h"
#include "platform/services/Resources.h"

namespace Engine {

HeadlessBackend::HeadlessBackend() : HeadlessBackend(Options{}) {}

HeadlessBackend::HeadlessBackend(Options chosen) : options(chosen) {
    // Written as a negated comparison so that NaN is caught along with zero and negative values.
    // The timed loops below end only if the clock moves forward.
    if (!(options.FrameSeconds > 0)) {
        options.FrameSeconds = 1.0 / 60.0;
    }
    // Comes last, so the options are already corrected when the engine first sees this backend.
    Prepare(*this);
}

HeadlessBackend::~HeadlessBackend() {
    // Another backend may have been installed since; that one must stay in place.
    if (CurrentBackend() == this) {
        SetBackend(nullptr);
    }
}

void HeadlessBackend::Frame() {
    // The virtual clock does not run past a pending answer: the frame waits for it in real time (at
    // most the request's time-out), so a download lands at the same frame however fast the machine is.
    Platform::Http().WaitForAnswers();
    RunFrame(options.FrameSeconds);
}

void HeadlessBackend::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        Frame();
    }
}

void HeadlessBackend::RunSeconds(double seconds) {
    // The small allowance absorbs rounding: sixty steps of 1/60 may add up to just under 1, which
    // would otherwise cost a 61st frame.
    const double end = Time::Now() + seconds - 1e-9;
    while (Time::Now() < end) {
        Frame();
    }
}

bool HeadlessBackend::RunUntil(const std::function<bool()>& condition, double maxSeconds) {
    const double end = Time::Now() + maxSeconds;
    while (Time::Now() < end) {
        // The frame runs before the test, so a condition that already holds still costs one frame,
        // and with a maxSeconds of 0 it is not asked at all.
        Frame();
        if (condition()) {
            return true;
        }
    }
    return false;
}

int HeadlessBackend::Run() {
    // Both limits count from the start of this call, not from the start of the clock. The quit
    // flag is not reset, so calling Run() again after a quit request returns without a frame.
    const double start = Time::Now();
    std::uint64_t frames = 0;
    while (!quit) {
        if (options.MaxFrames > 0 && frames >= options.MaxFrames) {
            break;
        }
        if (options.MaxSeconds > 0 && Time::Now() - start >= options.MaxSeconds - 1e-9) {
            break;
        }
        Frame();
        ++frames;
    }
    return 0;
}

void HeadlessBackend::TouchDown(std::int64_t finger, Vec2 screen) {
    QueueInput(InputEvent::TouchDown(finger, screen));
}

void HeadlessBackend::TouchMove(std::int64_t finger, Vec2 screen) {
    QueueInput(InputEvent::TouchMove(finger, screen));
}

void HeadlessBackend::TouchUp(std::int64_t finger, Vec2 screen) {
    QueueInput(InputEvent::TouchUp(finger, screen));
}

void HeadlessBackend::TouchCancel(std::int64_t finger) {
    QueueInput(InputEvent::TouchCancel(finger));
}

void HeadlessBackend::Tap(Vec2 screen, std::int64_t finger) {
    TouchDown(finger, screen);
    TouchUp(finger, screen);
}

bool HeadlessBackend::TapWorld(Vec3 world, std::int64_t finger) {
    const Camera* camera = Camera::Main();
    if (camera == nullptr) {
        Log::Warning("TapWorld: the scene has no main camera");
        return false;
    }
    const Vec3 screen = camera->WorldToScreenPoint(world);
    Tap({screen.x, screen.y}, finger);
    return true;
}

void HeadlessBackend::Click(Vec2 screen) {
    // The move comes first so that the pointer is at the point before the button goes down; each
    // press and release is then followed by its touch counterpart.
    QueueInput(InputEvent::MouseMove(screen));
    QueueInput(InputEvent::MouseDown(MouseButton::Left, screen));
    QueueInput(InputEvent::TouchDown(MouseTouchId, screen));
    QueueInput(InputEvent::MouseUp(MouseButton::Left, screen));
    QueueInput(InputEvent::TouchUp(MouseTouchId, screen));
}

void HeadlessBackend::PressKey(Key key) {
    QueueInput(InputEvent::KeyDown(key));
    QueueInput(InputEvent::KeyUp(key));
}

void HeadlessBackend::Wheel(Vec2 notches) {
    QueueInput(InputEvent::MouseWheel(notches));
}

void HeadlessBackend::TypeText(const std::string& text) {
    QueueInput(InputEvent::TypedText(text));
}

bool HeadlessBackend::ClickButton(const std::string& name) {
    return Ui::ClickButton(name);
}

bool HeadlessBackend::IsMuted(AudioSourceId source) const {
    // A lookup with find adds no entry; a source that was never muted counts as audible.
    auto it = mutedSources.find(source);
    return it != mutedSources.end() && it->second;
}

void HeadlessBackend::Present(const DrawList& list) {
    // Switching KeepDrawList off leaves the last kept list in place; frames are counted either
    // way.
    if (options.KeepDrawList) {
        lastDrawList = list;
    }
    ++presentedFrames;
}

std::optional<PixelSize> HeadlessBackend::TextureSize(std::string_view assetPath) {
    // Sizes fixed by SetTextureSize live in the same map, so they win over the file.
    auto known = textureSizes.find(assetPath);
    if (known != textureSizes.end()) {
        return known->second;
    }
    std::optional<PixelSize> size = ReadImageFileSize(Platform::Resources::AssetPath(assetPath));
    // The fallback is remembered as well, so a file that could not be read is not tried again on
    // each call.
    const PixelSize result = size.value_or(PixelSize{100, 100});
    textureSizes.emplace(std::string(assetPath), result);
    return result;
}

TextExtent HeadlessBackend::MeasureText(std::string_view, float fontSize, std::string_view text) {
    size_t characters = 0;
    for (char c : text) {
        // Bytes of the form 10xxxxxx continue a UTF-8 character and are skipped, so each code
        // point counts once. A two-byte "é" at font size 40 measures 20 x 48.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++characters;
        }
    }
    return {0.5f * fontSize * static_cast<float>(characters), 1.2f * fontSize};
}

bool HeadlessBackend::SaveScreenshot(const std::filesystem::path& pngPath) {
    Log::Info("The headless backend draws nothing; no screenshot written to " + pngPath.string());
    return false;
}

void HeadlessBackend::Record(AudioRequest request) {
    // A long run plays thousands of sounds: keep the latest, so memory stays flat.
    ++audioRequestCount;
    // Must come before the loop: with a limit of 0 its condition would hold even for an empty
    // deque, and pop_front() on that is undefined.
    if (options.AudioRecordLimit == 0) {
        return;
    }
    // Makes room for the new entry first, so the deque does not exceed the limit: with a limit of
    // 3 and 3 stored, one is dropped and one added.
    while (audioRequests.size() >= options.AudioRecordLimit) {
        audioRequests.pop_front();
    }
    audioRequests.push_back(std::move(request));
}

void HeadlessBackend::AudioPreload(std::string_view clipPath) {
    // The values fill AudioRequest by position (kind, source, clip, loop, volume, muted), so
    // reordering its fields would silently change these calls. A preload belongs to no source and
    // uses 0.
    Record({AudioRequest::Kind::Preload, 0, std::string(clipPath), false, 1, false});
}

void HeadlessBackend::AudioPlay(AudioSourceId source, std::string_view clipPath, bool loop, float volume) {
    Record({AudioRequest::Kind::Play, source, std::string(clipPath), loop, volume, IsMuted(source)});
}

void HeadlessBackend::AudioPlayOneShot(AudioSourceId source, std::string_view clipPath, float volume) {
    Record({AudioRequest::Kind::PlayOneShot, source, std::string(clipPath), false, volume, IsMuted(source)});
}

void HeadlessBackend::AudioStop(AudioSourceId source) {
    Record({AudioRequest::Kind::Stop, source, {}, false, 1, IsMuted(source)});
}

void HeadlessBackend::AudioSetMute(AudioSourceId source, bool muted) {
    // An unknown source counts as unmuted, so unmuting one records nothing.
    if (IsMuted(source) == muted) {
        return;  // only changes are worth recording
    }
    mutedSources[source] = muted;
    Record({AudioRequest::Kind::Mute, source, {}, false, 1, muted});
}

void HeadlessBackend::AudioSetVolume(AudioSourceId source, float volume) {
    Record({AudioRequest::Kind::Volume, source, {}, false, volume, IsMuted(source)});
}

void HeadlessBackend::AudioRelease(AudioSourceId source) {
    // Drops the mute state with the source, so an id that is used again starts unmuted and the map
    // does not keep released sources.
    mutedSources.erase(source);
    Record({AudioRequest::Kind::Release, source, {}, false, 1, false});
}

}  // namespace Engine
