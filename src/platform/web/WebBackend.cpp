/*
 * Runs the game inside a browser page: it drives the frames, passes the page's input on and sends
 * drawing, sound and text to the page through the tt_ functions. The page calls the tt_on_
 * functions at the end, which look up the active object and forward to it. Frames run only while
 * there is a reason: Wake starts the loop, and OnAnimationFrame lets it end when nothing moves, is
 * held or is asked for. Present then compares each frame with the one on screen and draws only a
 * changed one, unless `redraw` forces it.
 */
#include "platform/web/WebBackend.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <system_error>
#include <utility>

#include "platform/engine/Application.h"
#include "platform/engine/ImageFileSize.h"
#include "platform/engine/ScreenProjection.h"
#include "platform/engine/Ui.h"
#include "platform/services/Log.h"
#include "platform/services/MainThread.h"
#include "platform/services/Resources.h"
#include "platform/services/TextFormat.h"
#include "platform/web/FetchHttpClient.h"
#include "platform/web/WebGlue.h"
#include "platform/web/WebStorage.h"

namespace Engine {

namespace {

// The length of a frame when there is no earlier one to measure from: a target rate of 30 gives
// 1/30 s, and a rate of 0 or less counts as 60.
double NominalFrameSeconds() {
    const int rate = Application::TargetFrameRate();
    return rate > 0 ? 1.0 / rate : 1.0 / 60.0;
}

}  // namespace

WebBackend::WebBackend() {
    active = this;
    // A failure is only noted here; the rest of the set-up still runs.
    failed = tt_page_init() == 0;
    ReadScreen();
    // Finished downloads and background jobs ask for the next frame (this build has one thread).
    Platform::MainThread::SetWakeHandler([] {
        // Looked up at the time of the call rather than captured, so the handler holds no pointer
        // that could go stale.
        if (WebBackend* backend = WebBackend::Active()) {
            backend->Wake();
        }
    });
    Prepare(*this);
}

// Takes the wake handler away first, then gives up its two registrations, but only where they
// still name this object.
WebBackend::~WebBackend() {
    Platform::MainThread::SetWakeHandler({});
    if (CurrentBackend() == this) {
        SetBackend(nullptr);
    }
    if (active == this) {
        active = nullptr;
    }
}

void WebBackend::ReadScreen() {
    // Never below one pixel, so a canvas with no size still gives dimensions that can be divided
    // by.
    screen = {std::max(1, tt_screen_width()), std::max(1, tt_screen_height())};
    // The page's safe-area insets (CSS env()), in the canvas's device pixels.
    insets = {static_cast<float>(tt_safe_inset(0)), static_cast<float>(tt_safe_inset(1)),
              static_cast<float>(tt_safe_inset(2)), static_cast<float>(tt_safe_inset(3))};
    const double ratio = tt_device_pixel_ratio();
    // A ratio that is zero, negative, infinite or NaN falls back to 1.
    dpiScale = std::isfinite(ratio) && ratio > 0 ? static_cast<float>(ratio) : 1.0f;
}

// [SECTION] the loop

void WebBackend::Start() {
    Wake();
}

// Makes sure a loop is running, and only one: `looping` stops a second registration. On a hidden
// page the wish is merely noted, and OnVisibility wakes again when the page returns.
void WebBackend::Wake() {
    wakePending = true;  // asked during a frame: one more frame after it
    if (looping || hidden || quit) {
        return;
    }
    looping = true;
    // The browser keeps calling back until OnAnimationFrame returns false.
    emscripten_request_animation_frame_loop(
        [](double milliseconds, void* user) -> EM_BOOL {
            return static_cast<WebBackend*>(user)->OnAnimationFrame(milliseconds) ? EM_TRUE : EM_FALSE;
        },
        this);
}

// Runs one frame and says whether another should follow. Each path that returns false clears
// `looping` first; otherwise Wake would believe the loop alive and never start it again.
bool WebBackend::OnAnimationFrame(double milliseconds) {
    if (hidden || quit) {
        looping = false;
        lastFrameMs = -1;
        return false;
    }
    // The first frame after a pause (idle or hidden) is one ordinary frame: the game clock goes on
    // where it stopped instead of jumping over the time nobody watched.
    const double dt = lastFrameMs < 0 ? NominalFrameSeconds() : (milliseconds - lastFrameMs) / 1000.0;
    lastFrameMs = milliseconds;
    // Cleared before the frame runs, so a Wake from inside it is kept and counts for the next one.
    wakePending = false;
    const double started = emscripten_get_now();
    ReadScreen();
    RunFrame(dt);
    if (afterFrame) {
        afterFrame();
    }
    const float took = static_cast<float>(emscripten_get_now() - started);
    // A ring of the latest frame times: it grows to FrameRecord entries, then `frames` modulo its
    // size points at the oldest one to overwrite. This relies on `frames` going up by one for each
    // stored time.
    if (frameMilliseconds.size() < FrameRecord) {
        frameMilliseconds.push_back(took);
    } else {
        frameMilliseconds[frames % FrameRecord] = took;
    }
    ++frames;
    if (quit) {
        looping = false;
        return false;
    }
    // One reason is enough to go on. When none is left the loop ends, and the next input, download
    // or other Wake starts it anew.
    const bool keepGoing = IsAnimating() || input.AnyTouchHeld() || redraw || wakePending;
    if (!keepGoing) {
        looping = false;
        lastFrameMs = -1;
    }
    return keepGoing;
}

// Returns the times oldest first. If FrameRecord were 4 and `frames` 6, the slots would hold
// frames 4, 5, 2, 3; reading from slot 6 % 4 = 2 gives 2, 3, 4, 5.
std::vector<float> WebBackend::RecentFrameMilliseconds() const {
    if (frameMilliseconds.size() < FrameRecord) {
        return frameMilliseconds;
    }
    std::vector<float> ordered;
    ordered.reserve(FrameRecord);
    for (size_t i = 0; i < FrameRecord; ++i) {
        ordered.push_back(frameMilliseconds[(frames + i) % FrameRecord]);
    }
    return ordered;
}

// Waking is tied to having events, so input that translates to nothing does not cost a frame.
void WebBackend::Queue(const std::vector<InputEvent>& events) {
    for (const InputEvent& event : events) {
        QueueInput(event);
    }
    if (!events.empty()) {
        Wake();
    }
}

// [SECTION] what the page reports

void WebBackend::OnPointer(WebInputMapper::Phase phase, std::int64_t pointerId, Vec2 position, bool isMouse,
                           int button) {
    // The buffer is used again from call to call; it is emptied so that earlier events are not
    // queued twice.
    translated.clear();
    input.Pointer(phase, pointerId, position, isMouse, button, translated);
    Queue(translated);
}

void WebBackend::OnKey(bool down, std::string_view code) {
    const Key key = WebInputMapper::MapKey(code);
    // A key the game does not know neither queues an event nor wakes the loop.
    if (key == Key::Unknown) {
        return;
    }
    Queue({down ? InputEvent::KeyDown(key) : InputEvent::KeyUp(key)});
}

void WebBackend::OnText(std::string_view text) {
    if (!text.empty()) {
        Queue({InputEvent::TypedText(std::string(text))});
    }
}

void WebBackend::OnWheel(Vec2 notches) {
    Queue({InputEvent::MouseWheel(notches)});
}

// Hiding does not stop the loop here; the next OnAnimationFrame sees `hidden` and ends it. If the
// page is shown again before that, the loop simply goes on.
void WebBackend::OnVisibility(bool visible) {
    if (!visible) {
        // Set before OnFocusLost, which then queues the cancelled touches without asking for a
        // frame; they wait until the page is back.
        hidden = true;
        OnFocusLost();  // fingers on a hidden page are gone
        return;
    }
    hidden = false;
    redraw = true;
    Wake();
}

void WebBackend::OnResize() {
    ReadScreen();
    redraw = true;
    Wake();
}

// Ends whatever the input mapper still holds, since the page may not hear of the release. The
// events are queued directly instead of through Queue, which would wake a hidden page as well.
void WebBackend::OnFocusLost() {
    translated.clear();
    input.CancelAll(translated);
    for (const InputEvent& event : translated) {
        QueueInput(event);
    }
    if (!translated.empty() && !hidden) {
        Wake();
    }
}

void WebBackend::OnRedraw() {
    redraw = true;
    Wake();
}

// [SECTION] drawing

void WebBackend::SetFullscreen(bool fullscreen) {
    tt_set_fullscreen(fullscreen ? 1 : 0);
}

// Sends one frame to the page. Pictures to prepare go first, then the strings the commands refer
// to by id, then the commands, unless they equal those last drawn.
void WebBackend::Present(const DrawList& list) {
    // Sprites listed for later are measured with the current camera, so the page can prepare them
    // at the size they will be drawn.
    if (!ahead.empty()) {
        const ScreenProjection projection(list.Camera, list.Screen);
        for (SpriteDraw& sprite : ahead) {
            // Only the size matters here: one placed off the screen for now is still measured.
            sprite.Position.x = list.Camera.Center.x;
            sprite.Position.y = list.Camera.Center.y;
            // A sprite without a place on the screen is skipped, and is dropped with the others
            // below.
            if (const std::optional<ScreenQuad> quad = projection.Place(sprite)) {
                tt_picture_ahead(sprite.Asset.c_str(), quad->width, quad->height, sprite.Tint.r,
                                 sprite.Tint.g, sprite.Tint.b, 0);
            }
        }
        ahead.clear();
    }
    // Smallest first: the canvas cache's room goes to the many small pictures before a large panel.
    std::sort(interfaceAhead.begin(), interfaceAhead.end(), [](const UiDraw& a, const UiDraw& b) {
        return a.Area.width * a.Area.height < b.Area.width * b.Area.height;
    });
    // Areas are scaled to the canvas's pixels: a width of 100 at a scale of 1.5 is prepared 150
    // wide.
    for (const UiDraw& image : interfaceAhead) {
        tt_picture_ahead(image.Asset.c_str(), image.Area.width * list.Canvas.Scale,
                         image.Area.height * list.Canvas.Scale, image.Tint.r, image.Tint.g, image.Tint.b, 1);
    }
    interfaceAhead.clear();
    encoder.Encode(list);
    // Must come before the new strings are registered, or they would be forgotten along with the
    // old ones. Both steps happen even if the frame is then skipped, because later frames may use
    // these ids.
    if (encoder.ForgetStrings()) {
        tt_forget_strings();
    }
    for (const auto& [id, text] : encoder.NewStrings()) {
        tt_register_string(id, text.c_str());
    }
    const std::vector<float>& commands = encoder.Commands();
    // A frame that shows what is already on the screen is not drawn again: an idle game costs little.
    if (!redraw && commands.size() == shown.size() &&
        std::memcmp(commands.data(), shown.data(), commands.size() * sizeof(float)) == 0) {
        ++skippedFrames;
        return;
    }
    // Cleared only when a frame is really drawn, so a request made between frames lasts until
    // then.
    redraw = false;
    tt_draw(commands.data(), static_cast<int>(commands.size()));
    // Kept for the comparison with the next frame; it also tells SaveScreenshot that something has
    // been shown.
    shown = commands;
    OfferButtons(list);
}

// Tells the page which buttons can be pressed, for accessibility. Two tests keep it quiet: an
// unchanged key skips the hit tests, and an unchanged list skips the page.
void WebBackend::OfferButtons(const DrawList& list) {
    // The hit tests run only after a frame that may have changed their answer: a board that moves
    // under a still interface costs one pass over the drawn records.
    const std::uint64_t key = Ui::ReachabilityKey(list);
    // The key is empty until the first call, so the first drawn frame always gets through.
    if (offeredKey && *offeredKey == key) {
        return;
    }
    offeredKey = key;
    std::vector<ReachableButton> buttons = Ui::ReachableButtons();
    // A button that was moved or renamed counts as changed, not only one that was added or
    // removed.
    const auto same = [](const ReachableButton& a, const ReachableButton& b) {
        return a.Object == b.Object && a.Name == b.Name && a.Area == b.Area;
    };
    if (buttons.size() == offeredButtons.size() &&
        std::equal(buttons.begin(), buttons.end(), offeredButtons.begin(), same)) {
        return;
    }
    offeredButtons = std::move(buttons);
    // The list is sent whole between begin and end, not as single changes.
    tt_a11y_begin();
    for (const ReachableButton& button : offeredButtons) {
        // The id travels as a double, JavaScript's own number type, and comes back as one in
        // tt_on_a11y_press.
        tt_a11y_button(static_cast<double>(button.Object), button.Name.c_str(), button.Area.x, button.Area.y,
                       button.Area.width, button.Area.height);
    }
    tt_a11y_end();
}

// Treats the press as a click on the object, without any pointer event, so it has to ask for the
// frame itself.
void WebBackend::OnAccessiblePress(ObjectId object) {
    Ui::ClickReachable(object);
    redraw = true;
    Wake();
}

bool WebBackend::PrefersReducedMotion() const {
    return tt_prefers_reduced_motion() != 0;
}

void WebBackend::Vibrate(int milliseconds) {
    tt_vibrate(milliseconds);
}

void WebBackend::Announce(std::string_view text) {
    // The page expects a zero-terminated string, which a string_view does not promise, hence the
    // copy. The text and audio calls below do the same.
    tt_announce(std::string(text).c_str());
}

// Reads an image's size from its file once and remembers it by path. Failures are remembered too,
// so a missing picture is logged once and not looked for again.
std::optional<PixelSize> WebBackend::TextureSize(std::string_view assetPath) {
    const std::string key(assetPath);
    auto found = textureSizes.find(key);
    if (found != textureSizes.end()) {
        return found->second;
    }
    std::optional<PixelSize> size = ReadImageFileSize(Platform::Resources::AssetPath(assetPath));
    if (!size) {
        Log::Warning(Platform::Format("Image not found or unreadable: {0}", key));
    }
    textureSizes.emplace(key, size);
    return size;
}

TextExtent WebBackend::MeasureText(std::string_view fontAssetPath, float fontSize, std::string_view text) {
    float out[2] = {0, 0};
    // Needs no help from the page: empty text has no width but keeps the height of a line, so size
    // 20 gives 24. A size that is zero, negative or NaN gives no height either.
    if (!(fontSize > 0) || text.empty()) {
        return {0, fontSize > 0 ? 1.2f * fontSize : 0};
    }
    tt_measure_text(std::string(fontAssetPath).c_str(), fontSize, std::string(text).c_str(), out);
    return {out[0], out[1]};
}

// Saves what the page shows, so at least one frame must have been drawn.
bool WebBackend::SaveScreenshot(const std::filesystem::path& pngPath) {
    if (shown.empty()) {
        Log::Warning("No frame has been shown yet; there is nothing to save");
        return false;
    }
    std::error_code ignored;
    if (pngPath.has_parent_path()) {
        // An error here is not reported by itself; the result of the save below decides.
        std::filesystem::create_directories(pngPath.parent_path(), ignored);
    }
    return tt_save_screenshot(pngPath.string().c_str()) != 0;
}

// [SECTION] audio

void WebBackend::AudioPreload(std::string_view clipPath) {
    tt_audio_preload(std::string(clipPath).c_str());
}

void WebBackend::AudioPlay(AudioSourceId source, std::string_view clipPath, bool loop, float volume) {
    // Flags cross to the page as 0 or 1.
    tt_audio_play(source, std::string(clipPath).c_str(), loop ? 1 : 0, volume);
}

void WebBackend::AudioPlayOneShot(AudioSourceId source, std::string_view clipPath, float volume) {
    tt_audio_one_shot(source, std::string(clipPath).c_str(), volume);
}

void WebBackend::AudioStop(AudioSourceId source) {
    tt_audio_stop(source);
}

void WebBackend::AudioSetMute(AudioSourceId source, bool muted) {
    tt_audio_mute(source, muted ? 1 : 0);
}

void WebBackend::AudioSetVolume(AudioSourceId source, float volume) {
    tt_audio_volume(source, volume);
}

void WebBackend::AudioRelease(AudioSourceId source) {
    tt_audio_release(source);
}

bool WebBackend::AudioAvailable() const {
    return tt_audio_available() != 0;
}

}  // namespace Engine

// [SECTION] the page's entry points

extern "C" {

// Like most entry points below, does nothing when no backend exists. The phase is checked before
// the cast, because a number outside 0 to 3 would not name a phase.
EMSCRIPTEN_KEEPALIVE void tt_on_pointer(int phase, int pointerId, float x, float y, int isMouse, int button) {
    if (Engine::WebBackend* backend = Engine::WebBackend::Active(); backend && phase >= 0 && phase <= 3) {
        backend->OnPointer(static_cast<Engine::WebInputMapper::Phase>(phase), pointerId, {x, y}, isMouse != 0,
                           button);
    }
}

EMSCRIPTEN_KEEPALIVE void tt_on_key(int down, const char* code) {
    // A null pointer must be stopped here, since turning it into a string_view is undefined.
    if (Engine::WebBackend* backend = Engine::WebBackend::Active(); backend && code) {
        backend->OnKey(down != 0, code);
    }
}

EMSCRIPTEN_KEEPALIVE void tt_on_wheel(float x, float y) {
    if (Engine::WebBackend* backend = Engine::WebBackend::Active()) {
        backend->OnWheel({x, y});
    }
}

EMSCRIPTEN_KEEPALIVE void tt_on_text(const char* text) {
    if (Engine::WebBackend* backend = Engine::WebBackend::Active(); backend && text) {
        backend->OnText(text);
    }
}

EMSCRIPTEN_KEEPALIVE void tt_on_visibility(int visible) {
    if (Engine::WebBackend* backend = Engine::WebBackend::Active()) {
        backend->OnVisibility(visible != 0);
    }
}

EMSCRIPTEN_KEEPALIVE void tt_on_resize(void) {
    if (Engine::WebBackend* backend = Engine::WebBackend::Active()) {
        backend->OnResize();
    }
}

EMSCRIPTEN_KEEPALIVE void tt_on_focus_lost(void) {
    if (Engine::WebBackend* backend = Engine::WebBackend::Active()) {
        backend->OnFocusLost();
    }
}

EMSCRIPTEN_KEEPALIVE void tt_on_a11y_press(double object) {
    // Ids start at 1 here; the comparison also turns away NaN, which could not be converted to an
    // id.
    if (Engine::WebBackend* backend = Engine::WebBackend::Active(); backend && object >= 1) {
        backend->OnAccessiblePress(static_cast<Engine::ObjectId>(object));
    }
}

EMSCRIPTEN_KEEPALIVE void tt_on_redraw(void) {
    if (Engine::WebBackend* backend = Engine::WebBackend::Active()) {
        backend->OnRedraw();
    }
}

// Builds a response from the page's plain values and files it with the client; the callback runs
// later, in Poll.
EMSCRIPTEN_KEEPALIVE void tt_on_fetch_done(int id, int result, int status, const char* error,
                                           const char* body, int bodyLength) {
    Engine::FetchHttpClient* client = Engine::FetchHttpClient::Active();
    if (client == nullptr) {
        return;
    }
    Platform::HttpResponse response;
    // A number outside the enum's range is reported as a ConnectionError instead of being cast
    // blindly.
    const bool known = result >= static_cast<int>(Platform::HttpResult::Success) &&
                       result <= static_cast<int>(Platform::HttpResult::DataProcessingError);
    response.Result =
        known ? static_cast<Platform::HttpResult>(result) : Platform::HttpResult::ConnectionError;
    response.StatusCode = status;
    response.Error = error ? error : "";
    if (body && bodyLength > 0) {
        // Copied by length, so zero bytes in the body survive and the page's buffer is not needed
        // after this call.
        response.Body.assign(body, static_cast<size_t>(bodyLength));
    }
    client->OnDone(id, std::move(response));
    // Brings on a frame, in which the stored answer can be delivered even if the game was idle.
    Platform::MainThread::Wake();
}

EMSCRIPTEN_KEEPALIVE void tt_on_storage_done(int ok, const char* message) {
    if (Engine::WebStorage* storage = Engine::WebStorage::Active()) {
        // A missing message becomes an empty one, as no string can be made from null.
        storage->OnStored(ok != 0, message ? message : "");
    }
}

EMSCRIPTEN_KEEPALIVE void tt_on_storage_owner(void) {
    if (Engine::WebStorage* storage = Engine::WebStorage::Active()) {
        storage->TakeOver();
    }
}

// Lets the page write to the game's log; it needs no active object.
EMSCRIPTEN_KEEPALIVE void tt_on_storage_note(int warning, const char* text) {
    if (warning != 0) {
        Log::Warning(text ? text : "");
    } else {
        Log::Info(text ? text : "");
    }
}
}
