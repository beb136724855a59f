/*
 * Runs the game in one SDL window: it paces frames, feeds input to the engine and draws what the
 * engine hands back. Run alternates between WaitForNextFrame, which sleeps but handles events as
 * they come, and PumpFrame, which empties the event queue, measures the screen and calls RunFrame
 * with the elapsed time. Present draws a DrawList only if it differs from the last one shown or if
 * an event has set redraw. Create hands out a backend only after Open has succeeded, so the other
 * methods can count on the window, the renderer, both caches and the audio object. The caches
 * depend on the renderer and are destroyed before it.
 */
#include "platform/sdl/SdlBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>
#include <system_error>

#include "platform/engine/Application.h"
#include "platform/engine/ScreenProjection.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlFontCache.h"
#include "platform/sdl/SdlTextureCache.h"
#include "platform/services/Log.h"
#include "platform/services/MainThread.h"
#include "platform/services/TextFormat.h"

namespace Engine {

namespace {

Uint8 ToByte(float channel) {
    // NaN and infinity become 0, since rounding them to an integer has no defined result. Example:
    // 0.5 gives 127.5, which rounds to 128.
    const float clamped = std::isfinite(channel) ? std::clamp(channel, 0.0f, 1.0f) : 0.0f;
    return static_cast<Uint8>(std::lround(clamped * 255.0f));
}

// SDL keeps these values on the texture until they are changed, and a cached texture can serve
// several draws, so the tint is set again before each copy.
void SetTint(SDL_Texture* texture, Color tint) {
    SDL_SetTextureColorMod(texture, ToByte(tint.r), ToByte(tint.g), ToByte(tint.b));
    SDL_SetTextureAlphaMod(texture, ToByte(tint.a));
}

// The window size that fits the display's usable area, keeping the asked shape.
PixelSize FitToDisplay(PixelSize asked) {
    SDL_Rect usable{};
    // If the display cannot be measured, the asked size is used unchanged.
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) {
        return asked;
    }
    const float room = 0.92f;  // leave space for the title bar and panels
    // The 1.0 means a window is shrunk but never enlarged. Example: 540 x 960 on a usable area of
    // 1920 x 1040 gives min(1, 3.27, 0.9967), so the window becomes 538 x 956.
    const float fit = std::min({1.0f, room * static_cast<float>(usable.w) / static_cast<float>(asked.width),
                                room * static_cast<float>(usable.h) / static_cast<float>(asked.height)});
    return {std::max(1, static_cast<int>(static_cast<float>(asked.width) * fit)),
            std::max(1, static_cast<int>(static_cast<float>(asked.height) * fit))};
}

// These comparisons are exact on purpose: the smallest change counts as a new picture. NaN never
// equals itself, so a frame containing one is drawn again rather than skipped.
bool Same(Vec2 a, Vec2 b) {
    return a.x == b.x && a.y == b.y;
}
bool Same(Vec3 a, Vec3 b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
bool Same(Color a, Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}
bool Same(Rect a, Rect b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// Each field that affects drawing has to be compared here and in the overload for UiDraw. One left
// out would let Present skip a frame that looks different, and the old picture would stay up.
bool Same(const SpriteDraw& a, const SpriteDraw& b) {
    return a.Asset == b.Asset && Same(a.Position, b.Position) && a.RotationDegrees == b.RotationDegrees &&
           Same(a.Scale, b.Scale) && Same(a.Size, b.Size) && Same(a.Tint, b.Tint);
}

bool Same(const UiDraw& a, const UiDraw& b) {
    return a.Type == b.Type && Same(a.Area, b.Area) && Same(a.Tint, b.Tint) && a.Asset == b.Asset &&
           a.FillAmount == b.FillAmount && a.Slice == b.Slice && a.Text == b.Text &&
           a.FontSize == b.FontSize && a.Align == b.Align;
}

// True when two frames would put the same pixels on the screen.
bool SamePicture(const DrawList& a, const DrawList& b) {
    // The list sizes are compared here, so the loops below can use one index for both lists. Order
    // matters too: the same sprites in another order can overlap differently and count as a
    // change.
    if (!(a.Screen == b.Screen) || !Same(a.Camera.Center, b.Camera.Center) ||
        a.Camera.HalfHeight != b.Camera.HalfHeight || a.Camera.Aspect != b.Camera.Aspect ||
        !Same(a.Camera.Background, b.Camera.Background) ||
        !Same(a.Canvas.ReferenceSize, b.Canvas.ReferenceSize) || a.Canvas.Scale != b.Canvas.Scale ||
        !Same(a.Canvas.Offset, b.Canvas.Offset) || a.Sprites.size() != b.Sprites.size() ||
        a.Ui.size() != b.Ui.size()) {
        return false;
    }
    for (size_t i = 0; i < a.Sprites.size(); ++i) {
        if (!Same(a.Sprites[i], b.Sprites[i])) {
            return false;
        }
    }
    for (size_t i = 0; i < a.Ui.size(); ++i) {
        if (!Same(a.Ui[i], b.Ui[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::Create(const Options& options, std::string* error) {
    std::unique_ptr<SdlBackend> backend(new SdlBackend(options));
    std::string reason;
    // On failure the half-open backend is destroyed on return, and its destructor releases only
    // what Open got as far as creating.
    if (!backend->Open(&reason)) {
        Log::Error(Platform::Format("The desktop window could not be opened: {0}", reason));
        if (error != nullptr) {
            *error = reason;
        }
        return nullptr;
    }
    Prepare(*backend);
    return backend;
}

SdlBackend::SdlBackend(const Options& chosen) : options(chosen) {
    // One bad dimension replaces both. FitToDisplay divides by width and height, so neither may be
    // zero.
    if (options.WindowSize.width <= 0 || options.WindowSize.height <= 0) {
        options.WindowSize = {540, 960};
    }
}

bool SdlBackend::Open(std::string* error) {
    // Touches arrive as finger events and the mouse as mouse events; neither is copied into the other.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // SDL applies this to textures as they are created, so it has to be set before the caches load
    // any.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Keeps a full-screen window up when the player clicks on another display.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // DPI awareness has to be chosen before SDL_Init starts the video driver.
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    SDL_SetHint(SDL_HINT_APP_NAME, options.Title.c_str());
    if (!options.RenderDriver.empty()) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, options.RenderDriver.c_str());
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        *error = SDL_GetError();
        return false;
    }
    // Recorded at once, so the destructor calls SDL_Quit whichever later step fails.
    sdlReady = true;
    // A missing PNG decoder does not stop the window from opening; the flag only decides whether
    // IMG_Quit is called.
    imageReady = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;

    const PixelSize size = FitToDisplay(options.WindowSize);
    // With high DPI allowed, the renderer may have more pixels than the window has points.
    // UpdateScreenSize measures both.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.Fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    window = SDL_CreateWindow(options.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              size.width, size.height, flags);
    if (window == nullptr) {
        *error = SDL_GetError();
        return false;
    }
    fullscreen = options.Fullscreen;
    SDL_SetWindowMinimumSize(window, 180, 320);

    const Uint32 vsync = options.VSync ? static_cast<Uint32>(SDL_RENDERER_PRESENTVSYNC) : 0u;
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | vsync);
    if (renderer == nullptr) {
        Log::Warning(Platform::Format("No accelerated renderer ({0}); drawing in software", SDL_GetError()));
        // The software renderer is created without the vsync flag.
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer == nullptr) {
        *error = SDL_GetError();
        return false;
    }
    // Applies to filled rectangles, so the translucent ones in DrawUi mix with what lies below
    // instead of replacing it. Textures carry their own blend mode.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    Log::Info(Platform::Format("Desktop window open: {0} x {1} points, renderer {2}", size.width, size.height,
                               info.name != nullptr ? info.name : "unknown"));

    textures = std::make_unique<SdlTextureCache>(renderer);
    fonts = std::make_unique<SdlFontCache>();
    audio = std::make_unique<SdlAudio>();

    // SDL returns the value of -1 when it has no event types left. Then no wake handler is set,
    // and finished work waits until a frame runs for some other reason.
    wakeEventType = SDL_RegisterEvents(1);
    // Finished downloads and background jobs wake the sleeping loop.
    if (wakeEventType != static_cast<Uint32>(-1)) {
        // Copied so that the handler captures a plain number and not this object, which other
        // threads could otherwise reach during its destruction.
        const Uint32 type = wakeEventType;
        Platform::MainThread::SetWakeHandler([type] {
            SDL_Event wake{};
            wake.type = type;
            SDL_PushEvent(&wake);  // thread-safe; ends a sleeping SDL_WaitEventTimeout
        });
    }
    // Gives screen and the input scale real values before the first frame or event.
    UpdateScreenSize();
    return true;
}

SdlBackend::~SdlBackend() {
    if (frames > 0) {
        Log::Info(
            Platform::Format("Desktop loop: {0} frames, {1} of them drawn", frames, frames - skippedFrames));
    }
    // Another backend may have been made current since; it is left in place.
    if (CurrentBackend() == this) {
        SetBackend(nullptr);
    }
    Platform::MainThread::SetWakeHandler({});  // work that outlives the window must not push SDL events
    // The cached textures belong to the renderer, so the caches go first, then the renderer, then
    // its window, and SDL itself last.
    audio.reset();
    fonts.reset();
    textures.reset();
    // The checks from here on let the destructor run after an Open that stopped halfway.
    if (renderer != nullptr) {
        SDL_DestroyRenderer(renderer);
    }
    if (window != nullptr) {
        SDL_DestroyWindow(window);
    }
    if (imageReady) {
        IMG_Quit();
    }
    if (sdlReady) {
        SDL_Quit();
    }
}

// The counter has no meaningful zero point, so only differences between two calls are useful. The
// frequency is fixed while the program runs and is read once.
double SdlBackend::Seconds() {
    static const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    return static_cast<double>(SDL_GetPerformanceCounter()) / frequency;
}

void SdlBackend::UpdateScreenSize() {
    int pixelWidth = 0;
    int pixelHeight = 0;
    int pointWidth = 0;
    int pointHeight = 0;
    SDL_GetRendererOutputSize(renderer, &pixelWidth, &pixelHeight);
    SDL_GetWindowSize(window, &pointWidth, &pointHeight);
    // At least one pixel each way, so later divisions by the screen size cannot hit zero.
    screen = {std::max(1, pixelWidth), std::max(1, pixelHeight)};
    // Example: a window of 540 x 960 points with an output of 1080 x 1920 pixels gives a factor of
    // 2 on both axes.
    pointsToPixels = {
        pointWidth > 0 ? static_cast<float>(screen.width) / static_cast<float>(pointWidth) : 1.0f,
        pointHeight > 0 ? static_cast<float>(screen.height) / static_cast<float>(pointHeight) : 1.0f};
    input.SetScreen(pointsToPixels, screen);
}

// Called from both WaitForNextFrame and PumpFrame. Quit, window and wake events end here;
// everything else, keys included, goes on to be translated and queued for the engine.
void SdlBackend::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            quit = true;
            return;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    UpdateScreenSize();
                    redraw = true;
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_RESTORED:
                    redraw = true;  // the window system may have lost what was shown
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // A release that happens while another window has the focus may never be
                    // reported here, so held input is ended now and the resulting events are
                    // queued like any others.
                    translated.clear();
                    input.CancelAll(translated);
                    for (const InputEvent& lost : translated) {
                        QueueInput(lost);
                    }
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    quit = true;
                    break;
                default:
                    break;
            }
            return;
        case SDL_KEYDOWN:
            // Key repeats are ignored, otherwise holding F11 would keep switching back and forth.
            if (event.key.repeat == 0 && event.key.keysym.sym == SDLK_F11) {
                SetFullscreen(!fullscreen);
            } else if (event.key.repeat == 0 && event.key.keysym.sym == SDLK_ESCAPE && fullscreen) {
                SetFullscreen(false);  // Escape always gets the player out of full screen first
            }
            break;  // the engine sees the key as well
        default:
            if (event.type == wakeEventType) {
                return;  // asynchronous work finished; the next frame delivers it
            }
            break;
    }
    // The buffer is a member reused for each event, so it is emptied first; leftovers would be
    // queued a second time. One SDL event may yield several input events or none.
    translated.clear();
    input.Translate(event, translated);
    for (const InputEvent& converted : translated) {
        QueueInput(converted);
    }
}

void SdlBackend::SetFullscreen(bool value) {
    if (window == nullptr || value == fullscreen) {
        return;
    }
    // On X11 SDL asks the window manager for full screen; without one (a bare X server, a kiosk)
    // nobody answers, the window keeps its size while SDL draws for the whole display, and the frame
    // shows cropped. A borderless window over the display's bounds needs no window manager and looks
    // the same with one.
    const char* driver = SDL_GetCurrentVideoDriver();
    // Going in, the video driver decides. Coming out, coversDisplay decides, so the switch is
    // undone by the same means that made it.
    const bool ownCover = value ? driver != nullptr && std::string_view(driver) == "x11" : coversDisplay;
    if (ownCover) {
        if (value) {
            SDL_Rect bounds{};
            // SDL answers -1 when it cannot tell the display; display 0 is used then.
            const int display = std::max(0, SDL_GetWindowDisplayIndex(window));
            if (SDL_GetDisplayBounds(display, &bounds) != 0 || bounds.w <= 0 || bounds.h <= 0) {
                Log::Warning(Platform::Format("Full screen could not be switched: {0}", SDL_GetError()));
                return;
            }
            // Position and size are saved before the window is touched, because the way back
            // restores exactly these values.
            SDL_GetWindowPosition(window, &windowedArea.x, &windowedArea.y);
            SDL_GetWindowSize(window, &windowedArea.w, &windowedArea.h);
            SDL_SetWindowBordered(window, SDL_FALSE);
            SDL_SetWindowPosition(window, bounds.x, bounds.y);
            SDL_SetWindowSize(window, bounds.w, bounds.h);
            SDL_RaiseWindow(window);
        } else {
            SDL_SetWindowBordered(window, SDL_TRUE);
            SDL_SetWindowSize(window, windowedArea.w, windowedArea.h);
            SDL_SetWindowPosition(window, windowedArea.x, windowedArea.y);
        }
        coversDisplay = value;
    } else if (SDL_SetWindowFullscreen(
                   window, value ? static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP) : 0u) != 0) {
        Log::Warning(Platform::Format("Full screen could not be switched: {0}", SDL_GetError()));
        // Both failure paths leave before fullscreen changes, so the flag still matches the window
        // and the next key press tries again.
        return;
    }
    fullscreen = value;
    redraw = true;
    // Measures at once instead of waiting for the resize event, so the next frame is laid out for
    // the new size.
    UpdateScreenSize();
}

// Sleeps until the next frame is due, counted from the start of the last one. At a rate of 60 the
// period is 16.7 ms, so a frame that took 10 ms leaves about 6.7 ms to wait. With a rate of 0 and
// something animating, the deadline has already passed and it returns at once.
void SdlBackend::WaitForNextFrame() {
    if (lastFrameTime < 0) {
        return;  // the first frame runs at once
    }
    const int rate = Application::TargetFrameRate();
    const double period = rate > 0 ? 1.0 / rate : 0.0;
    const bool minimised = (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) != 0;
    // A minimised window is idle even while something animates; otherwise an animation or a held
    // touch keeps the full pace.
    bool idle = minimised || (!IsAnimating() && !input.AnyTouchHeld());
    // The max keeps an idle wait from being shorter than a normal frame.
    double deadline = lastFrameTime + (idle ? std::max(period, options.IdleWakeSeconds) : period);
    while (!quit) {
        const double remaining = deadline - Seconds();
        // SDL waits in whole milliseconds, so with half a millisecond or less to go another wait
        // would overshoot by more than returning now.
        if (remaining <= 0.0005) {
            return;
        }
        SDL_Event event;
        // Rounded down, then tried again: with 3.7 ms left it waits 3, then 1 for the remaining
        // 0.7. The minimum of 1 keeps the loop from spinning.
        const int milliseconds = std::max(1, static_cast<int>(remaining * 1000.0));
        if (SDL_WaitEventTimeout(&event, milliseconds) != 0) {
            HandleEvent(event);
            // The first event ends the idle wait. If the normal deadline is already behind, the
            // loop returns on its next turn. While minimised, events are handled but the long
            // deadline stays.
            if (idle && !minimised) {
                // Something happened: answer it with the next frame, at the usual pace.
                idle = false;
                deadline = lastFrameTime + period;
            }
        }
    }
}

void SdlBackend::PumpFrame() {
    SDL_Event event;
    // Empties the queue, so the frame sees all input that has arrived, not just the event that
    // ended the wait.
    while (SDL_PollEvent(&event) != 0) {
        HandleEvent(event);
    }
    UpdateScreenSize();
    const double now = Seconds();
    const int rate = Application::TargetFrameRate();
    // The first frame has no predecessor, so it is given one period, or 1/60 s when no rate is
    // set. Later frames get the real elapsed time, which after an idle wait can be much longer
    // than a period.
    const double dt = lastFrameTime < 0 ? (rate > 0 ? 1.0 / rate : 1.0 / 60.0) : now - lastFrameTime;
    // Stored before RunFrame, so the time the frame itself takes counts towards the period in
    // WaitForNextFrame.
    lastFrameTime = now;
    RunFrame(dt);
    ++frames;
}

int SdlBackend::Run() {
    const double start = Seconds();
    while (!quit) {
        WaitForNextFrame();
        // Quit may have been set during the wait; no further frame is run then.
        if (quit) {
            break;
        }
        PumpFrame();
        // Both limits are off at zero or below. They are checked after the frame, so at least one
        // runs unless the program quits first.
        if (options.MaxFrames > 0 && frames >= options.MaxFrames) {
            break;
        }
        if (options.MaxSeconds > 0 && Seconds() - start >= options.MaxSeconds) {
            break;
        }
    }
    return 0;
}

// [SECTION] input made by the program

void SdlBackend::InjectTap(Vec2 screen, std::int64_t) {
    // The argument is in pixels and hides the member of the same name. SDL mouse events carry
    // points, so the position is divided by the factor: pixel 300 at a factor of 2 becomes point
    // 150.
    const int x = static_cast<int>(screen.x / (pointsToPixels.x > 0 ? pointsToPixels.x : 1.0f));
    const int y = static_cast<int>(screen.y / (pointsToPixels.y > 0 ? pointsToPixels.y : 1.0f));
    const Uint32 windowId = SDL_GetWindowID(window);
    SDL_Event motion{};
    // The pointer is moved before the press, as with a real mouse. The events go through SDL's
    // queue, so they take the same path through HandleEvent and take effect when the queue is next
    // read.
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = windowId;
    motion.motion.x = x;
    motion.motion.y = y;
    SDL_PushEvent(&motion);
    for (const Uint32 type : {Uint32{SDL_MOUSEBUTTONDOWN}, Uint32{SDL_MOUSEBUTTONUP}}) {
        SDL_Event click{};
        click.type = type;
        click.button.windowID = windowId;
        click.button.button = SDL_BUTTON_LEFT;
        click.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        click.button.clicks = 1;
        click.button.x = x;
        click.button.y = y;
        // SDL copies the event into its queue, so the local one may go out of scope.
        SDL_PushEvent(&click);
    }
}

// [SECTION] drawing

void SdlBackend::Present(const DrawList& list) {
    // A frame that shows what is already on the screen is not drawn again: an idle game costs little.
    if (presented && !redraw && SamePicture(list, lastList)) {
        ++skippedFrames;
        return;
    }
    Render(list);
    SDL_RenderPresent(renderer);
    // The caches hear only of frames that were drawn; a skipped frame looked nothing up in them.
    textures->EndFrame();
    fonts->EndFrame();
    // The full copy serves the next comparison and lets SaveScreenshot draw the same frame again.
    lastList = list;
    presented = true;
    redraw = false;
}

// Draws into the back buffer without showing it, which is why SaveScreenshot can use it too. The
// UI comes last and so covers the sprites. The background's alpha is ignored.
void SdlBackend::Render(const DrawList& list) {
    const Color background = list.Camera.Background;
    SDL_SetRenderDrawColor(renderer, ToByte(background.r), ToByte(background.g), ToByte(background.b), 255);
    SDL_RenderClear(renderer);
    DrawSprites(list);
    DrawUi(list);
}

void SdlBackend::DrawSprites(const DrawList& list) {
    const ScreenProjection projection(list.Camera, screen);
    if (list.Sprites.empty() || !projection.Valid()) {
        return;
    }
    for (const SpriteDraw& sprite : list.Sprites) {
        // No value means there is nothing to place for this sprite; the others are still drawn.
        const std::optional<ScreenQuad> quad = projection.Place(sprite);
        if (!quad) {
            continue;
        }
        const float cx = quad->centerX;
        const float cy = quad->centerY;
        const float w = quad->width;
        const float h = quad->height;
        const SdlTextureCache::Lookup texture = textures->Get(sprite.Asset, w, h);
        if (texture.Texture == nullptr) {
            continue;
        }
        SetTint(texture.Texture, sprite.Tint);
        // SDL wants the top left corner: centre (100, 50) with size 40 x 20 starts at (80, 40).
        // The null pivot in the call below turns the sprite about the centre of this rectangle.
        const SDL_FRect target{cx - w * 0.5f, cy - h * 0.5f, w, h};
        int flip = SDL_FLIP_NONE;
        // A negative scale shows the picture mirrored on that axis.
        if (sprite.Scale.x < 0) {
            flip |= SDL_FLIP_HORIZONTAL;
        }
        if (sprite.Scale.y < 0) {
            flip |= SDL_FLIP_VERTICAL;
        }
        // World angles turn counter-clockwise with y up; SDL's turn clockwise with y down.
        SDL_RenderCopyExF(renderer, texture.Texture, nullptr, &target,
                          -static_cast<double>(sprite.RotationDegrees), nullptr,
                          static_cast<SDL_RendererFlip>(flip));
    }
}

void SdlBackend::DrawUi(const DrawList& list) {
    const CanvasView& canvas = list.Canvas;
    for (const UiDraw& element : list.Ui) {
        // Written as a negation so that a NaN alpha is skipped along with zero and negative ones.
        if (!(element.Tint.a > 0)) {
            continue;
        }
        // From canvas units to pixels. Example: scale 2 and offset 10 turn x 50, width 100 into x
        // 110, width 200.
        const SDL_FRect area{canvas.Offset.x + element.Area.x * canvas.Scale,
                             canvas.Offset.y + element.Area.y * canvas.Scale,
                             element.Area.width * canvas.Scale, element.Area.height * canvas.Scale};
        if (element.Type == UiDraw::Kind::Image) {
            // A fill that is not finite counts as full, so the image is shown rather than lost.
            const float fill =
                std::isfinite(element.FillAmount) ? std::clamp(element.FillAmount, 0.0f, 1.0f) : 1.0f;
            if (fill <= 0 || area.w <= 0 || area.h <= 0) {
                continue;
            }
            const SDL_FRect shown{area.x, area.y, area.w * fill, area.h};
            // Without a picture the element is a plain rectangle in its tint colour.
            if (element.Asset.empty()) {
                SDL_SetRenderDrawColor(renderer, ToByte(element.Tint.r), ToByte(element.Tint.g),
                                       ToByte(element.Tint.b), ToByte(element.Tint.a));
                SDL_RenderFillRectF(renderer, &shown);
                continue;
            }
            // Slicing applies only to a full image; a partly filled one is stretched and cut like
            // a picture without slices.
            if (!element.Slice.Empty() && fill >= 1) {
                DrawSliced(element, {area.x, area.y, area.w, area.h});
                continue;
            }
            // Asks for the size of the whole area, not the filled part, so a moving bar does not
            // request a new texture size at each step.
            const SdlTextureCache::Lookup texture = textures->Get(element.Asset, area.w, area.h);
            if (texture.Texture == nullptr) {
                continue;
            }
            SetTint(texture.Texture, element.Tint);
            // The left part of the picture fills the left part of the rectangle.
            const SDL_Rect source{
                0, 0,
                std::max(1, static_cast<int>(std::lround(static_cast<float>(texture.Size.width) * fill))),
                texture.Size.height};
            // Source and target are cut by the same share, so the picture is revealed and not
            // squeezed: a fill of 0.25 puts the first 50 of 200 texture columns into a quarter of
            // the width.
            SDL_RenderCopyF(renderer, texture.Texture, &source, &shown);
            continue;
        }
        // The text is made at its final pixel size and copied one to one, which avoids blur from
        // scaling. Example: size 24 at scale 1.5 gives 36 pixels.
        const int pixelSize = static_cast<int>(std::lround(element.FontSize * canvas.Scale));
        const SdlFontCache::Lookup text = fonts->Text(renderer, element.Asset, pixelSize, element.Text);
        if (text.Texture == nullptr) {
            continue;
        }
        const float textWidth = static_cast<float>(text.Size.width);
        const float textHeight = static_cast<float>(text.Size.height);
        // Centred unless told otherwise: text 120 wide in an area of 200 starts 40 in. Text wider
        // than its area is not cut; it sticks out evenly on both sides.
        float x = area.x + (area.w - textWidth) * 0.5f;
        if (element.Align == TextAlign::Left) {
            x = area.x;
        } else if (element.Align == TextAlign::Right) {
            x = area.x + area.w - textWidth;
        }
        const float y = area.y + (area.h - textHeight) * 0.5f;
        SetTint(text.Texture, element.Tint);
        // Whole pixels keep the glyphs sharp.
        const SDL_FRect target{std::floor(x), std::floor(y), textWidth, textHeight};
        SDL_RenderCopyF(renderer, text.Texture, nullptr, &target);
    }
}

void SdlBackend::DrawSliced(const UiDraw& element, Rect area) {
    // The picture at the scale that fits it whole, drawn in pieces that keep its corners' shape.
    const ImageSlice& slice = element.Slice;
    const float scale = SliceScale({area.width, area.height}, slice);
    // Requests the whole picture at that scale, not at the size of the area, because the pieces
    // are cut from it afterwards.
    const SdlTextureCache::Lookup texture =
        textures->Get(element.Asset, slice.Picture.x * scale, slice.Picture.y * scale);
    if (texture.Texture == nullptr) {
        return;
    }
    SetTint(texture.Texture, element.Tint);
    const auto width = static_cast<float>(texture.Size.width);
    const auto height = static_cast<float>(texture.Size.height);
    // Source rectangles are fractions of the picture, so they fit whatever texture size the cache
    // returned; target rectangles are used as pixels directly.
    const SlicePieces pieces = SliceInto(area, slice);
    for (int i = 0; i < pieces.Count; ++i) {
        const SlicePiece& piece = pieces.Pieces[static_cast<size_t>(i)];
        const int x0 = static_cast<int>(std::lround(piece.Source.x * width));
        const int y0 = static_cast<int>(std::lround(piece.Source.y * height));
        // The edges are rounded, not the widths, so neighbouring pieces meet without a gap or
        // overlap. Example: a cut at 0.333 of 100 columns ends one piece at 33 and starts the next
        // at 33.
        const int x1 = static_cast<int>(std::lround((piece.Source.x + piece.Source.width) * width));
        const int y1 = static_cast<int>(std::lround((piece.Source.y + piece.Source.height) * height));
        // A piece that rounds to nothing still takes one texture pixel.
        const SDL_Rect source{x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
        const SDL_FRect target{piece.Target.x, piece.Target.y, piece.Target.width, piece.Target.height};
        SDL_RenderCopyF(renderer, texture.Texture, &source, &target);
    }
}

std::optional<PixelSize> SdlBackend::TextureSize(std::string_view assetPath) {
    return textures->NaturalSize(assetPath);
}

TextExtent SdlBackend::MeasureText(std::string_view fontAssetPath, float fontSize, std::string_view text) {
    return fonts->Measure(fontAssetPath, fontSize, text);
}

bool SdlBackend::SaveScreenshot(const std::filesystem::path& pngPath) {
    if (!presented) {
        Log::Warning("No frame has been shown yet; there is nothing to save");
        return false;
    }
    Render(lastList);  // the back buffer is not kept after presenting, so draw the frame again
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    // The same pixel format is used for the surface and for the read below, so the rows can be
    // written straight into it.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        return false;
    }
    // Has to happen after Render and before anything is presented, while the frame is still in the
    // back buffer.
    bool saved =
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch) == 0;
    if (saved) {
        std::error_code ignored;
        if (pngPath.has_parent_path()) {
            // An error here is not reported by itself: if the folder is missing, saving the PNG
            // fails and the warning below covers it.
            std::filesystem::create_directories(pngPath.parent_path(), ignored);
        }
        saved = IMG_SavePNG(surface, pngPath.string().c_str()) == 0;
    }
    if (!saved) {
        Log::Warning(Platform::Format("Screenshot failed: {0}", SDL_GetError()));
    }
    SDL_FreeSurface(surface);
    return saved;
}

// [SECTION] audio

void SdlBackend::AudioPreload(std::string_view clipPath) {
    // The audio object exists even when no device could be opened, so this call and the ones below
    // forward without a check.
    audio->Preload(clipPath);
}

void SdlBackend::AudioPlay(AudioSourceId source, std::string_view clipPath, bool loop, float volume) {
    audio->Play(source, clipPath, loop, volume);
}

void SdlBackend::AudioPlayOneShot(AudioSourceId source, std::string_view clipPath, float volume) {
    audio->PlayOneShot(source, clipPath, volume);
}

void SdlBackend::AudioStop(AudioSourceId source) {
    audio->Stop(source);
}

void SdlBackend::AudioSetMute(AudioSourceId source, bool muted) {
    audio->SetMute(source, muted);
}

void SdlBackend::AudioSetVolume(AudioSourceId source, float volume) {
    audio->SetVolume(source, volume);
}

void SdlBackend::AudioRelease(AudioSourceId source) {
    audio->Release(source);
}

bool SdlBackend::AudioAvailable() const {
    // Tells whether a device was opened, not whether any clip could be loaded.
    return audio->Available();
}

}  // namespace Engine
