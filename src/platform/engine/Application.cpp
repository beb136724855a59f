/*
 * Static front for process-wide requests: frame rate and wakefulness go to the runtime, the rest
 * to the installed backend. The backend is looked up on each call, and without one the requests do
 * nothing while the queries return fallbacks. The reduced-motion choice is the one piece of state
 * kept here.
 */
#include "platform/engine/Application.h"

#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/services/Log.h"
#include "platform/services/TextFormat.h"

namespace Engine {

void Application::SetTargetFrameRate(int framesPerSecond) {
    Detail::Runtime::Get().SetTargetFrameRate(framesPerSecond);
}

int Application::TargetFrameRate() {
    return Detail::Runtime::Get().TargetFrameRate();
}

void Application::Quit() {
    if (Backend* backend = CurrentBackend()) {
        backend->RequestQuit();
    }
}

bool Application::SaveScreenshot(const std::filesystem::path& pngPath) {
    Backend* backend = CurrentBackend();
    // No backend and a failed write end the same way: a warning and false.
    if (backend != nullptr && backend->SaveScreenshot(pngPath)) {
        Log::Info(Platform::Format("Screenshot saved to {0}", pngPath.string()));
        return true;
    }
    Log::Warning(Platform::Format("Screenshot not saved: this platform cannot write {0}", pngPath.string()));
    return false;
}

void Application::KeepAwake(double seconds) {
    // Turns the duration into a deadline in game time: 3 seconds asked at time 12 gives 15.
    Detail::Runtime::Get().KeepAwakeUntil(Time::Now() + seconds);
}

void Application::SetFullscreen(bool fullscreen) {
    if (Backend* backend = CurrentBackend()) {
        backend->SetFullscreen(fullscreen);
    }
}

PixelSize Application::ScreenSize() {
    if (Backend* backend = CurrentBackend()) {
        return backend->ScreenSize();
    }
    // A non-zero portrait size, so callers get usable dimensions even with no backend.
    return {1080, 1920};
}

namespace {
// Three states: on, off, or empty to follow the platform. It is separate from the backend, so the
// choice survives a change of backend.
std::optional<bool> reducedMotionSetting;
}  // namespace

bool Application::ReducedMotion() {
    // Tests whether a choice exists, not its value: a stored false wins over a platform that
    // prefers less motion.
    if (reducedMotionSetting) {
        return *reducedMotionSetting;
    }
    const Backend* backend = CurrentBackend();
    return backend != nullptr && backend->PrefersReducedMotion();
}

void Application::SetReducedMotion(std::optional<bool> reduced) {
    reducedMotionSetting = reduced;
}

void Application::Vibrate(int milliseconds) {
    // Zero and negative durations are dropped here and do not reach the backend.
    if (Backend* backend = CurrentBackend(); backend != nullptr && milliseconds > 0) {
        backend->Vibrate(milliseconds);
    }
}

void Application::Announce(std::string_view text) {
    if (Backend* backend = CurrentBackend(); backend != nullptr && !text.empty()) {
        backend->Announce(text);
    }
}

ScreenInsets Application::SafeInsets() {
    if (Backend* backend = CurrentBackend()) {
        return backend->SafeInsets();
    }
    return {};
}

}  // namespace Engine
