#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/SdlTextureCache.h"
#include "platform/services/HttpClient.h"
#include "platform/services/Log.h"
#include "platform/services/Resources.h"
#include "platform/services/TaskRunner.h"
#include "platform/services/http/CurlHttpClient.h"
#include "support/LoopbackServer.h"
#include "support/XvfbDisplay.h"
// Last: Xlib defines macros with common names.
#include "support/XWindowProbe.h"

using namespace Engine;

// Leak checking in sanitizer builds: libdbus never frees the session bus connection SDL opens at
// start-up. Not ours to fix, so it is not reported.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

namespace {

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
};

// A screenshot read back as RGBA bytes.
class Picture {
public:
    explicit Picture(const std::filesystem::path& png) {
        SDL_Surface* loaded = IMG_Load(png.string().c_str());
        if (loaded != nullptr) {
            surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Picture() { SDL_FreeSurface(surface); }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    bool Ok() const { return surface != nullptr; }
    int Width() const { return surface->w; }
    int Height() const { return surface->h; }
    Rgba At(int x, int y) const {
        const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
        const std::uint8_t* p = row + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }

private:
    SDL_Surface* surface = nullptr;
};

::testing::AssertionResult Near(Rgba actual, Rgba expected, int tolerance = 3) {
    if (std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
        std::abs(actual.b - expected.b) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "got (" << actual.r << "," << actual.g << "," << actual.b << ") wanted (" << expected.r << ","
           << expected.g << "," << expected.b << ")";
}

const Rgba Background{26, 26, 38};  // the camera's clear colour (0.1, 0.1, 0.15)
const Rgba Red{255, 0, 0};
const Rgba Blue{0, 0, 255};
const Rgba White{255, 255, 255};
const Rgba Yellow{255, 217, 0};
const Rgba Green{0, 255, 0};

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// A mono 16-bit WAV of a quiet tone.
std::string ToneWav(double seconds) {
    const std::uint32_t rate = 44100;
    const auto samples = static_cast<std::uint32_t>(seconds * rate);
    std::string data;
    for (std::uint32_t i = 0; i < samples; ++i) {
        const auto value = static_cast<std::int16_t>(3000.0 * std::sin(2.0 * 3.14159265 * 440.0 * i / rate));
        data.push_back(static_cast<char>(value & 0xFF));
        data.push_back(static_cast<char>((value >> 8) & 0xFF));
    }
    auto u32 = [](std::uint32_t v) {
        return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                           static_cast<char>((v >> 16) & 0xFF), static_cast<char>((v >> 24) & 0xFF)};
    };
    auto u16 = [](std::uint16_t v) {
        return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
    };
    return "RIFF" + u32(36 + static_cast<std::uint32_t>(data.size())) + "WAVEfmt " + u32(16) + u16(1) +
           u16(1) + u32(rate) + u32(rate * 2) + u16(2) + u16(16) + "data" +
           u32(static_cast<std::uint32_t>(data.size())) + data;
}

// Counts the presses of keys the game reads.
class KeyProbe : public Component {
public:
    int RPresses = 0;
    int EscapePresses = 0;
    void Update() override {
        RPresses += Input::GetKeyDown(Key::R) ? 1 : 0;
        EscapePresses += Input::GetKeyDown(Key::Escape) ? 1 : 0;
    }
};

struct SceneHandles {
    int Clicks = 0;
    KeyProbe* Keys = nullptr;
};

// A camera, three sprites (an SVG, a tinted PNG, a turned one), a quarter-filled bar and a labelled button.
void BuildScene(SceneHandles& handles) {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->AddComponent<Camera>()->Background = {0.1f, 0.1f, 0.15f, 1};
    handles.Keys = camera->AddComponent<KeyProbe>();

    GameObject* red = GameObject::Create("Red");
    red->SetPosition({-1.5f, 2.5f, 0});
    red->AddComponent<SpriteRenderer>()->SetSprite("sprites/red.svg");

    GameObject* blue = GameObject::Create("Blue");
    blue->SetPosition({1.5f, 2.5f, 0});
    auto* tinted = blue->AddComponent<SpriteRenderer>();
    tinted->SetSprite("sprites/white.png");
    tinted->SetSize({1, 1});
    tinted->SetTint({0, 0, 1, 1});

    GameObject* turned = GameObject::Create("Turned");
    turned->SetPosition({0, -1, 0});
    turned->SetRotation(45);  // counter-clockwise: its right end points up and right
    auto* stick = turned->AddComponent<SpriteRenderer>();
    stick->SetSprite("sprites/white.png");
    stick->SetSize({2, 0.25f});
    stick->SetTint({0, 1, 0, 1});

    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();

    GameObject* bar = GameObject::Create("Bar", canvas);
    auto* barRect = bar->AddComponent<RectTransform>();
    barRect->AnchorMin = barRect->AnchorMax = {0.5f, 1};
    barRect->Pivot = {0.5f, 1};
    barRect->AnchoredPosition = {0, -100};
    barRect->SizeDelta = {800, 100};
    auto* fill = bar->AddComponent<Image>();
    fill->SetFillAmount(0.25f);
    fill->RaycastTarget = false;

    GameObject* button = GameObject::Create("PlayButton", canvas);
    auto* buttonRect = button->AddComponent<RectTransform>();
    buttonRect->AnchorMin = buttonRect->AnchorMax = {0.5f, 0.25f};
    buttonRect->SizeDelta = {400, 200};
    auto* face = button->AddComponent<Image>();
    face->SetTint({1, 0.85f, 0, 1});
    auto* clickable = button->AddComponent<Button>();
    clickable->OnClick().AddListener([&handles] { ++handles.Clicks; });

    GameObject* text = GameObject::Create("Text", button);
    text->AddComponent<RectTransform>()->Stretch();
    auto* label = text->AddComponent<Label>();
    label->SetText("PLAY");
    label->FontSize = 100;
    label->SetTint({0, 0, 0, 1});
}

class DesktopBackendTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        display = new XvfbDisplay();
        if (display->Ok()) {
            setenv("DISPLAY", display->Name().c_str(), 1);
            setenv("SDL_VIDEODRIVER", "x11", 1);
            // The software renderer writes straight to the X window, not through an OpenGL surface.
            setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
        }
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    static void TearDownTestSuite() {
        delete display;
        display = nullptr;
    }

    void SetUp() override {
        if (!display->Ok()) {
            GTEST_SKIP() << "Desktop test skipped: " << display->Reason();
        }
        assets = std::filesystem::temp_directory_path() /
                 ("tumbletap-desktop-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(assets / "sprites");
        WriteFile(assets / "sprites/red.svg",
                  "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>"
                  "<rect width='100' height='100' fill='#ff0000'/></svg>");
        Platform::Resources::SetAssetsRoot(assets);
        Engine::Reset();

        SdlBackend::Options options;
        options.VSync = false;
        options.RenderDriver = "software";
        std::string error;
        backend = SdlBackend::Create(options, &error);
        ASSERT_NE(backend, nullptr) << error;
        // A white PNG, written with SDL_image itself.
        SDL_Surface* white = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(white, nullptr, SDL_MapRGBA(white->format, 255, 255, 255, 255));
        IMG_SavePNG(white, (assets / "sprites/white.png").string().c_str());
        SDL_FreeSurface(white);
    }

    void TearDown() override {
        backend.reset();
        Engine::Reset();
        Platform::Resources::SetAssetsRoot(Platform::Resources::FindAssetsRoot());
        std::error_code ignored;
        if (!assets.empty()) {
            std::filesystem::remove_all(assets, ignored);
        }
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            backend->PumpFrame();
        }
    }

    // Pushes a left click at a window point through SDL's own event queue.
    void PushClick(int x, int y) {
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event event{};
            event.type = type;
            event.button.windowID = SDL_GetWindowID(backend->Window());
            event.button.which = 0;
            event.button.button = SDL_BUTTON_LEFT;
            event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.button.clicks = 1;
            event.button.x = x;
            event.button.y = y;
            ASSERT_EQ(SDL_PushEvent(&event), 1);
            Frames(2);
        }
    }

    void PushKey(SDL_Keycode key) {
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event event{};
            event.type = type;
            event.key.windowID = SDL_GetWindowID(backend->Window());
            event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.key.keysym.sym = key;
            ASSERT_EQ(SDL_PushEvent(&event), 1);
            Frames(1);
        }
    }

    std::filesystem::path Shot(const std::string& name) {
        const std::filesystem::path path = assets / name;
        EXPECT_TRUE(Application::SaveScreenshot(path));
        return path;
    }

    static XvfbDisplay* display;
    std::filesystem::path assets;
    std::unique_ptr<SdlBackend> backend;
};

XvfbDisplay* DesktopBackendTest::display = nullptr;

}  // namespace

TEST_F(DesktopBackendTest, SceneIsDrawnWhereItBelongsAndAClickReachesTheButton) {
    SceneHandles handles;
    SceneManager::Register(0, "Desktop", [&handles](Scene&) { BuildScene(handles); });
    SceneManager::LoadScene(0);
    Frames(3);
    ASSERT_EQ(backend->ScreenSize(), (PixelSize{540, 960}));

    // 540 x 960 pixels: 96 pixels per world unit, the canvas at half scale without bars.
    {
        Picture shot(Shot("frame.png"));
        ASSERT_TRUE(shot.Ok());
        ASSERT_EQ(shot.Width(), 540);
        ASSERT_EQ(shot.Height(), 960);
        EXPECT_TRUE(Near(shot.At(10, 400), Background));
        EXPECT_TRUE(Near(shot.At(126, 240), Red));  // the SVG sprite, 96 px wide around (126, 240)
        EXPECT_TRUE(Near(shot.At(82, 200), Red));
        EXPECT_TRUE(Near(shot.At(72, 240), Background));
        EXPECT_TRUE(Near(shot.At(414, 240), Blue));   // the white PNG, tinted
        EXPECT_TRUE(Near(shot.At(324, 522), Green));  // the turned stick around (270, 576)
        EXPECT_TRUE(Near(shot.At(216, 630), Green));
        EXPECT_TRUE(Near(shot.At(324, 630), Background));
        EXPECT_TRUE(Near(shot.At(100, 75), White));  // the left quarter of the bar
        EXPECT_TRUE(Near(shot.At(300, 75), Background));
        EXPECT_TRUE(Near(shot.At(175, 675), Yellow));  // the button, 200 x 100 around (270, 720)
        EXPECT_TRUE(Near(shot.At(365, 765), Yellow));
        // The label's dark glyphs sit in the middle of the button.
        int dark = 0;
        int left = 540, right = 0, top = 960, bottom = 0;
        for (int y = 670; y < 770; ++y) {
            for (int x = 170; x < 370; ++x) {
                const Rgba p = shot.At(x, y);
                if (p.r < 60 && p.g < 60) {
                    ++dark;
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        }
        EXPECT_GT(dark, 200);
        EXPECT_NEAR((left + right) / 2.0, 270.0, 6.0);
        EXPECT_NEAR((top + bottom) / 2.0, 720.0, 8.0);
    }

    // Once per size: more frames of the same scene rasterise nothing new.
    const std::uint64_t rasters = backend->Textures().RasterCount();
    Frames(5);
    EXPECT_EQ(backend->Textures().RasterCount(), rasters);

    PushClick(270, 720);
    EXPECT_EQ(handles.Clicks, 1);
    PushClick(270, 400);  // beside the button
    EXPECT_EQ(handles.Clicks, 1);

    // A touch screen's finger, in coordinates normalised to the window.
    for (Uint32 type : {SDL_FINGERDOWN, SDL_FINGERUP}) {
        SDL_Event finger{};
        finger.type = type;
        finger.tfinger.touchId = 3;
        finger.tfinger.fingerId = 11;
        finger.tfinger.x = 0.5f;
        finger.tfinger.y = 0.75f;
        finger.tfinger.windowID = SDL_GetWindowID(backend->Window());
        ASSERT_EQ(SDL_PushEvent(&finger), 1);
        Frames(2);
    }
    EXPECT_EQ(handles.Clicks, 2);

    PushKey(SDLK_r);
    PushKey(SDLK_ESCAPE);
    EXPECT_EQ(handles.Keys->RPresses, 1);
    EXPECT_EQ(handles.Keys->EscapePresses, 1);

    // F11 toggles full screen; Escape leaves it (and still reaches the game). This X server has no
    // window manager: the window itself must come to cover the display, and go back.
    const XWindowProbe probe(backend->Window());
    ASSERT_TRUE(probe.Ok());
    const XWindowProbe::Area windowed = probe.Geometry();
    PushKey(SDLK_F11);
    Frames(3);
    EXPECT_TRUE(backend->Fullscreen());
    const XWindowProbe::Area covered = probe.Geometry();
    EXPECT_EQ(covered.x, 0);
    EXPECT_EQ(covered.y, 0);
    EXPECT_EQ(covered.width, 1600);
    EXPECT_EQ(covered.height, 1200);
    // The frame is drawn for the size the window really has.
    EXPECT_EQ(backend->ScreenSize(), (PixelSize{covered.width, covered.height}));
    PushKey(SDLK_ESCAPE);
    Frames(3);
    EXPECT_FALSE(backend->Fullscreen());
    const XWindowProbe::Area back = probe.Geometry();
    EXPECT_EQ(back.width, windowed.width);
    EXPECT_EQ(back.height, windowed.height);
    EXPECT_EQ(backend->ScreenSize(), (PixelSize{back.width, back.height}));
    EXPECT_EQ(handles.Keys->EscapePresses, 2);
}

TEST_F(DesktopBackendTest, AVectorPicturesSizeIsReadWithoutDrawingIt) {
    // Drawing a full-screen picture only to learn its size cost a good part of the first frame.
    WriteFile(assets / "sprites/wide.svg",
              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1080\" height=\"1920\">"
              "<rect width=\"1080\" height=\"1920\" fill=\"#00ff00\"/></svg>");
    const std::uint64_t before = backend->Textures().RasterCount();
    EXPECT_EQ(backend->Textures().NaturalSize("sprites/wide.svg"), (PixelSize{1080, 1920}));
    EXPECT_EQ(backend->Textures().RasterCount(), before);
    // Drawn at the size it is shown, once.
    EXPECT_NE(backend->Textures().Get("sprites/wide.svg", 54, 96).Texture, nullptr);
    EXPECT_EQ(backend->Textures().RasterCount(), before + 1);
    // Single quotes say it as well.
    EXPECT_EQ(backend->Textures().NaturalSize("sprites/red.svg"), (PixelSize{100, 100}));
    EXPECT_EQ(backend->Textures().RasterCount(), before + 1);
}

TEST_F(DesktopBackendTest, ASlicedPictureKeepsItsCornersShapeWhenDrawnWide) {
    // A green picture with a red square of 10 in its top-left corner, in a border of 20 that is kept.
    WriteFile(
        assets / "sprites/cornered.svg",
        "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>"
        "<rect width='100' height='100' fill='#00ff00'/><rect width='10' height='10' fill='#ff0000'/></svg>");
    SceneManager::Register(0, "Sliced", [](Scene&) {
        GameObject::Create("Main Camera")->AddComponent<Camera>();
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        for (const bool sliced : {true, false}) {
            GameObject* panel = GameObject::Create(sliced ? "Sliced" : "Stretched", canvas);
            auto* rect = panel->AddComponent<RectTransform>();
            rect->AnchoredPosition = {0, sliced ? 200.0f : -200.0f};
            rect->SizeDelta = {1000, 100};
            auto* image = panel->AddComponent<Image>();
            image->SetSprite("sprites/cornered.svg");
            if (sliced) {
                image->SetSlice({{100, 100}, 20, 20, 20, 20});
            }
        }
    });
    SceneManager::LoadScene(0);
    Frames(3);
    // At half scale each is 500 x 50 pixels from x 20, the sliced one from y 355, the other from y 555:
    // the sliced one's corner stays a 5-pixel square, the other's is stretched 50 pixels across.
    Picture shot(Shot("sliced.png"));
    ASSERT_TRUE(shot.Ok());
    EXPECT_TRUE(Near(shot.At(22, 357), Red));
    EXPECT_TRUE(Near(shot.At(40, 357), Green));
    EXPECT_TRUE(Near(shot.At(22, 365), Green));
    EXPECT_TRUE(Near(shot.At(515, 357), Green));
    EXPECT_TRUE(Near(shot.At(22, 557), Red));
    EXPECT_TRUE(Near(shot.At(40, 557), Red));
}

TEST_F(DesktopBackendTest, WiderWindowLetterboxesTheCanvas) {
    SceneHandles handles;
    SceneManager::Register(0, "Desktop", [&handles](Scene&) { BuildScene(handles); });
    SceneManager::LoadScene(0);
    Frames(2);
    SDL_SetWindowSize(backend->Window(), 800, 960);
    for (int i = 0; i < 200 && backend->ScreenSize().width != 800; ++i) {
        SDL_Delay(5);
        Frames(1);
    }
    ASSERT_EQ(backend->ScreenSize(), (PixelSize{800, 960}));
    Frames(1);

    // The canvas keeps its half scale and moves 130 px right; the world simply shows more.
    Picture shot(Shot("wide.png"));
    ASSERT_TRUE(shot.Ok());
    EXPECT_TRUE(Near(shot.At(305, 675), Yellow));
    EXPECT_TRUE(Near(shot.At(175, 675), Background));
    EXPECT_TRUE(Near(shot.At(256, 240), Red));

    PushClick(400, 720);
    EXPECT_EQ(handles.Clicks, 1);
}

TEST_F(DesktopBackendTest, LoopSleepsWhileNothingAnimates) {
    // Without tweens, timers or input, a second holds a few heartbeat frames instead of sixty.
    backend.reset();
    SdlBackend::Options options;
    options.VSync = false;
    options.RenderDriver = "software";
    options.MaxSeconds = 1.0;
    backend = SdlBackend::Create(options);
    ASSERT_NE(backend, nullptr);
    SceneHandles handles;
    SceneManager::Register(0, "Desktop", [&handles](Scene&) { BuildScene(handles); });
    SceneManager::LoadScene(0);
    // The window's first events (focus, the pointer entering) count as recent input for a moment.
    for (int i = 0; i < 300 && IsAnimating(); ++i) {
        SDL_Delay(10);
        Frames(1);
    }
    ASSERT_FALSE(IsAnimating());
    const std::uint64_t before = backend->Frames();
    EXPECT_EQ(backend->Run(), 0);
    EXPECT_LT(backend->Frames() - before, 20u);
}

TEST_F(DesktopBackendTest, DownloadsAndBackgroundJobsFinishInsideTheSleepingLoop) {
    backend.reset();
    SdlBackend::Options options;
    options.VSync = false;
    options.RenderDriver = "software";
    options.MaxSeconds = 30;       // only a broken build gets this far
    options.IdleWakeSeconds = 30;  // nothing animates: only a wake ends the sleep in time
    backend = SdlBackend::Create(options);
    ASSERT_NE(backend, nullptr);
    LoopbackServer server([](const LoopbackServer::Connection& c) {
        c.Send("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\n{}");
    });
    SceneManager::Register(0, "Empty",
                           [](Scene&) { GameObject::Create("Main Camera")->AddComponent<Camera>(); });
    SceneManager::LoadScene(0);
    for (int i = 0; i < 300 && IsAnimating(); ++i) {
        SDL_Delay(10);
        Frames(1);
    }
    ASSERT_FALSE(IsAnimating());
    // Installed as main() does; the loop polls them through the engine's frame and sleeps meanwhile.
    Platform::CurlHttpClient http;
    Platform::HttpClient::Install(&http);
    Platform::TaskRunner tasks(Platform::TaskRunner::Mode::Threaded);
    Platform::TaskRunner::Install(&tasks);
    std::string body;
    int jobResult = 0;
    auto request =
        Platform::Http().Get(server.Url("/LevelsConfig.json"), [&](const Platform::HttpRequest& done) {
            body = done.Body();
            // The job starts once the loop sleeps again; its end wakes it.
            Platform::Tasks().Run(
                [] {
                    SDL_Delay(50);
                    return 7;
                },
                [&jobResult](int result) {
                    jobResult = result;
                    Application::Quit();
                });
        });
    const std::uint64_t before = backend->Frames();
    EXPECT_EQ(backend->Run(), 0);
    // Without the wakes the 30-second sleep would outlast the run: the job would not have finished.
    EXPECT_EQ(request->Result(), Platform::HttpResult::Success);
    EXPECT_EQ(body, "{}");
    EXPECT_EQ(jobResult, 7);
    EXPECT_LT(backend->Frames() - before, 20u);  // it slept between them rather than spinning
    backend.reset();
    Platform::TaskRunner::Install(nullptr);
    Platform::HttpClient::Install(nullptr);
}

TEST_F(DesktopBackendTest, AudioPlaysClipsPerSourceAndMissingClipsAreSilence) {
    WriteFile(assets / "sounds/tone.wav", ToneWav(2.0));
    SdlAudio& audio = backend->Audio();
    ASSERT_TRUE(audio.Available());  // the dummy driver counts as a device
    audio.Play(1, "sounds/tone.wav", true, 0.5f);
    audio.PlayOneShot(1, "sounds/tone.wav", 1.0f);
    audio.PlayOneShot(1, "sounds/tone.wav", 1.0f);
    EXPECT_EQ(audio.PlayingChannels(1), 3);
    audio.Play(1, "sounds/tone.wav", false, 0.5f);  // replaces the main clip, keeps the one-shots
    EXPECT_EQ(audio.PlayingChannels(1), 3);
    audio.SetMute(1, true);
    EXPECT_EQ(audio.PlayingChannels(1), 3);  // muted voices go on playing
    audio.Stop(1);
    EXPECT_EQ(audio.PlayingChannels(1), 0);

    ScopedLogCapture log;
    audio.Play(2, "sounds/missing.wav", false, 1.0f);
    audio.Play(2, "sounds/missing.wav", false, 1.0f);
    EXPECT_EQ(audio.PlayingChannels(2), 0);
    EXPECT_EQ(log.Sink().Lines().size(), 1u);  // logged once, then silence
    audio.Release(2);
}

TEST(DesktopAudioTest, NoAudioDeviceMeansSilenceNotFailure) {
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    const std::string kept = previous != nullptr ? previous : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        ScopedLogCapture log;
        SdlAudio audio;
        EXPECT_FALSE(audio.Available());
        audio.Preload("sounds/tone.wav");
        audio.Play(1, "sounds/tone.wav", true, 1.0f);
        audio.PlayOneShot(1, "sounds/tone.wav", 1.0f);
        audio.SetVolume(1, 0.5f);
        audio.Release(1);
        EXPECT_EQ(audio.PlayingChannels(1), 0);
        EXPECT_FALSE(log.Sink().Lines().empty());
    }
    if (previous != nullptr) {
        setenv("SDL_AUDIODRIVER", kept.c_str(), 1);
    } else {
        unsetenv("SDL_AUDIODRIVER");
    }
}

TEST(DesktopTextureCacheTest, SizeStepsGrowByAQuarter) {
    EXPECT_EQ(SdlTextureCache::SizeStep(1.0f), 0);
    EXPECT_EQ(SdlTextureCache::SizeStep(1.2f), 1);
    EXPECT_EQ(SdlTextureCache::SizeStep(1.25f), 1);
    EXPECT_EQ(SdlTextureCache::SizeStep(1.3f), 2);
    EXPECT_EQ(SdlTextureCache::SizeStep(0.8f), -1);
    EXPECT_EQ(SdlTextureCache::SizeStep(0.0f), SdlTextureCache::SizeStep(-1.0f));
}
