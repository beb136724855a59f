#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "app/LaunchOptions.h"
#include "app/Launcher.h"
#include "game/screens/LosePanel.h"
#include "game/screens/ObjectiveView.h"
#include "game/screens/WinPanel.h"
#include "logic/core/GameInfo.h"
#include "logic/core/Settings.h"
#include "logic/levels/LevelConfigParser.h"
#include "logic/rules/ObjectiveModel.h"
#include "logic/rules/RefereeModel.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/SceneManager.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/services/FileStore.h"
#include "platform/services/Resources.h"
#include "support/XvfbDisplay.h"
// Last: Xlib defines macros with common names.
#include "support/XWindowProbe.h"

// Leak checking in sanitizer builds: libdbus never frees the session bus connection SDL opens at
// start-up. Not ours to fix, so it is not reported.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

namespace {

// One easy level, so a simple player wins it in a handful of moves; the same with star scores that
// make any win one of two stars; and one that cannot be won in its moves.
const char* Levels = R"({
    "Levels": [{"Lvl": 1, "Pack": "Sweets", "Rows": 7, "Columns": 7, "GridShape": 0, "TilesAmount": 3, "Moves": 25,
                "TargetType": "Few", "SpawnDistribution": "Even"},
               {"Lvl": 2, "Pack": "Sweets", "Rows": 7, "Columns": 7, "GridShape": 0, "TilesAmount": 3, "Moves": 25,
                "TargetType": "Few", "SpawnDistribution": "Even", "StarScores": [1, 2, 100000]},
               {"Lvl": 3, "Pack": "Sweets", "Rows": 7, "Columns": 7, "GridShape": 0, "TilesAmount": 3, "Moves": 5,
                "TargetType": "Many", "SpawnDistribution": "Even"}],
    "Targets": [{"Name": "Few", "Tile01": 6, "Tile02": 6, "Tile03": 0, "Tile04": 0, "Tile05": 0, "Tile06": 0},
                {"Name": "Many", "Tile01": 0, "Tile02": 90, "Tile03": 80, "Tile04": 0, "Tile05": 0, "Tile06": 0}],
    "TileDistribution": [{"Name": "Even", "Tile01": 10, "Tile02": 10, "Tile03": 10, "Tile04": 10, "Tile05": 10, "Tile06": 10}]
})";

// Where the screenshots of this build's test run are kept, to be looked at after the run.
const std::filesystem::path ScreenshotDirectory = TUMBLETAP_SCREENSHOT_DIR;

struct Pixel {
    int r, g, b;
};

// The real window on a private X server, played by scripts whose taps are mouse clicks pushed into
// the window's event queue.
class GameWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!display.Ok()) {
            GTEST_SKIP() << display.Reason();
        }
        ::setenv("DISPLAY", display.Name().c_str(), 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        // Present without OpenGL: the software GL driver leaks when it presents, which would hide ours.
        ::setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // In this build's tree: another build's tests may run at the same time.
        dir = std::filesystem::path(TUMBLETAP_WINDOW_TEST_DIR) / info->name();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        Platform::FileStore::SetDataDirectory(dir);
        Settings::Reset();
        LevelConfigParser::LevelConfig = nullptr;
        Platform::Resources::SetOverride("LevelsConfig", Levels);
        std::string error;
        // The software renderer draws straight to the X window; no OpenGL driver in between.
        Engine::SdlBackend::Options options;
        options.RenderDriver = "software";
        options.VSync = false;
        backend = Engine::SdlBackend::Create(options, &error);
        ASSERT_TRUE(backend) << error;
    }

    void TearDown() override {
        Engine::Reset();
        Launcher::Shutdown();
        backend.reset();
        Platform::Resources::ClearOverrides();
        Settings::Reset();
        LevelConfigParser::LevelConfig = nullptr;
        if (!HasFailure()) {
            std::filesystem::remove_all(dir);  // a failed test's screenshots stay for a look
        }
    }

    int Play(const std::string& script, std::vector<std::string> arguments) {
        const auto file = dir / "script.json";
        EXPECT_TRUE(Platform::FileStore::WriteAtomic(file, script));
        arguments.insert(arguments.end(), {"--seed", "5", "--no-analytics", "--script", file.string()});
        std::string error;
        auto options = LaunchOptions::Parse(arguments, &error);
        EXPECT_TRUE(options) << error;
        Engine::SdlBackend& window = *backend;
        return options ? Launcher::Run(
                             *options, [&window] { return window.Run(); }, lines)
                       : 2;
    }

    // A pixel of a screenshot, at a fraction of its width and height.
    static Pixel At(const std::filesystem::path& png, float x, float y) {
        SDL_Surface* loaded = IMG_Load(png.c_str());
        EXPECT_NE(loaded, nullptr) << png;
        if (!loaded) {
            return {};
        }
        SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        const int px = static_cast<int>(x * static_cast<float>(surface->w - 1));
        const int py = static_cast<int>(y * static_cast<float>(surface->h - 1));
        const auto* row = static_cast<const Uint8*>(surface->pixels) + py * surface->pitch;
        const Uint8* p = row + px * 4;
        Pixel pixel{p[0], p[1], p[2]};
        SDL_FreeSurface(surface);
        return pixel;
    }
    static int Distance(Pixel a, Pixel b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    }
    // The screenshot's size.
    static std::pair<int, int> SizeOf(const std::filesystem::path& png) {
        SDL_Surface* loaded = IMG_Load(png.c_str());
        if (!loaded) {
            return {0, 0};
        }
        const std::pair<int, int> size{loaded->w, loaded->h};
        SDL_FreeSurface(loaded);
        return size;
    }
    // Where an interface object is on the screen, as fractions of the window (its centre, and its
    // half width and height).
    struct Place {
        float x = 0, y = 0, halfWidth = 0, halfHeight = 0;
    };
    Place PlaceOf(const Engine::GameObject& object) const {
        const auto* rect = object.GetComponent<Engine::RectTransform>();
        const auto* canvas = object.GetComponentInParent<Engine::Canvas>();
        if (!rect || !canvas) {
            return {};
        }
        const Engine::Rect area = rect->CanvasRect();
        const Platform::Vec2 a = canvas->CanvasToScreen({area.x, area.y});
        const Platform::Vec2 b = canvas->CanvasToScreen({area.x + area.width, area.y + area.height});
        const Engine::PixelSize screen = backend->ScreenSize();
        const float w = static_cast<float>(screen.width);
        const float h = static_cast<float>(screen.height);
        return {(a.x + b.x) * 0.5f / w, (a.y + b.y) * 0.5f / h, std::abs(b.x - a.x) * 0.5f / w,
                std::abs(b.y - a.y) * 0.5f / h};
    }
    // Pixels of a screenshot inside a place (a grid of samples) that differ from `colour`.
    static int Differing(const std::filesystem::path& png, Place place, Pixel colour, int threshold = 90) {
        int count = 0;
        for (int i = -4; i <= 4; ++i) {
            for (int j = -4; j <= 4; ++j) {
                const Pixel p = At(png, place.x + place.halfWidth * static_cast<float>(i) / 5.0f,
                                   place.y + place.halfHeight * static_cast<float>(j) / 5.0f);
                count += Distance(p, colour) > threshold ? 1 : 0;
            }
        }
        return count;
    }
    static bool Golden(Pixel p) { return p.r > 200 && p.g > 130 && p.b < 120; }

    bool HasLine(const std::string& line) const {
        return lines.str().find("\n" + line + "\n") != std::string::npos;
    }

    XvfbDisplay display;
    std::filesystem::path dir;
    std::unique_ptr<Engine::SdlBackend> backend;
    std::ostringstream lines;
};

TEST_F(GameWindowTest, ALevelPlayedByMouseClicksDrawsTheBoardAndCountsTheMoves) {
    const auto before = dir / "before.png";
    const auto after = dir / "after.png";
    ASSERT_EQ(Play(R"([{"wait": 1.0}, {"button": "Start"}, {"wait": 1.5}, {"screenshot": ")" +
                       before.string() + R"("}, {"autoTap": 3}, {"wait": 2.0}, {"screenshot": ")" +
                       after.string() + R"("}, {"quit": true}])",
                   {"--level-id", "1"}),
              0);
    EXPECT_TRUE(HasLine("moves 22")) << lines.str();
    // The board is drawn where it belongs: the middle of the board is not the plain backdrop.
    const Pixel backdrop = At(before, 0.05f, 0.75f);
    EXPECT_GT(Distance(At(before, 0.5f, 0.55f), backdrop), 60);
    // The moves counter in the top bar shows another number after the three moves.
    int changed = 0;
    for (float x = 0.44f; x <= 0.56f; x += 0.01f) {
        for (float y = 0.05f; y <= 0.10f; y += 0.01f) {
            changed += Distance(At(before, x, y), At(after, x, y)) > 60 ? 1 : 0;
        }
    }
    EXPECT_GT(changed, 3);
}

TEST_F(GameWindowTest, FromTheMenuALevelIsPlayedToItsEndPanel) {
    const auto end = dir / "end.png";
    ASSERT_EQ(Play(R"([{"wait": 4.0}, {"button": "Play"}, {"wait": 1.5}, {"button": "Start"}, {"autoTap": 25},
                      {"wait": 2.0}, {"screenshot": ")" +
                       end.string() + R"("}, {"quit": true}])",
                   {"--scene", "loading", "--levels-url", "http://127.0.0.1:9/closed"}),
              0);
    EXPECT_TRUE(HasLine("scene 1") && HasLine("scene 2")) << lines.str();
    ASSERT_TRUE(HasLine("popup Win") || HasLine("popup Lose")) << lines.str();
    // The panel covers the middle of the window: its pale paper colour beside the stars.
    const Pixel paper = At(end, 0.14f, 0.5f);
    EXPECT_GT(paper.r, 225);
    EXPECT_GT(paper.g, 215);
    EXPECT_GT(paper.b, 190);
}

TEST_F(GameWindowTest, TheWinPanelShowsTheStarsEarnedAndTheScore) {
    const auto shot = ScreenshotDirectory / "win-panel.png";
    // The second level, whose star scores make any win one of two stars.
    ASSERT_TRUE(Platform::FileStore::WriteAtomic(dir / "PlayerData", R"({"Level": 1, "LostLevel": -10})"));
    ASSERT_EQ(
        Play(R"([{"wait": 1.0}, {"button": "Start"}, {"autoTap": 25}, {"wait": 2.0}, {"screenshot": ")" +
                 shot.string() + R"("}, {"quit": true}])",
             {"--scene", "game"}),
        0);
    ASSERT_TRUE(HasLine("popup Win")) << lines.str();
    const WinPanel* panel = Engine::FindObjectOfType<WinPanel>();
    ASSERT_TRUE(panel && panel->scoreText && panel->stars.size() == 3u);
    ASSERT_EQ(panel->EarnedStars(), 2);

    // Two lit stars, golden, and one empty slot, dark, across the panel.
    for (size_t i = 0; i < 3; ++i) {
        const Place star = PlaceOf(*panel->stars[i]->Parent());
        const Pixel middle = At(shot, star.x, star.y + star.halfHeight * 0.2f);
        EXPECT_EQ(Golden(middle), i < 2)
            << "star " << i << ": " << middle.r << " " << middle.g << " " << middle.b;
    }
    // The score line holds dark glyphs on the panel's paper.
    const Pixel paper{255, 247, 234};
    EXPECT_EQ(panel->scoreText->Text(), "Score " + std::to_string(GameInfo::Score->Value()));
    EXPECT_GT(Differing(shot, PlaceOf(panel->scoreText->Owner()), paper), 4);
    EXPECT_EQ(Distance(At(shot, 0.14f, 0.5f), paper) < 30, true);
}

TEST_F(GameWindowTest, TheLosePanelShowsWhatWasStillToCollect) {
    const auto shot = ScreenshotDirectory / "lose-panel.png";
    ASSERT_TRUE(Platform::FileStore::WriteAtomic(dir / "PlayerData", R"({"Level": 2, "LostLevel": -10})"));
    ASSERT_EQ(Play(R"([{"wait": 1.0}, {"button": "Start"}, {"autoTap": 5}, {"wait": 4.0}, {"screenshot": ")" +
                       shot.string() + R"("}, {"quit": true}])",
                   {"--scene", "game"}),
              0);
    ASSERT_TRUE(HasLine("popup Lose")) << lines.str();
    const LosePanel* panel = Engine::FindObjectOfType<LosePanel>();
    ASSERT_TRUE(panel);
    const Engine::GameObject* row = panel->Owner().Find("MissingObjectives");
    ASSERT_TRUE(row);
    const auto& models = *GameInfo::Targets->TargetModels;
    ASSERT_EQ(models.size(), 2u);

    // One entry per objective still open: its tile's picture and its remaining count.
    const Pixel paper{255, 247, 234};
    int entries = 0;
    for (size_t i = 0; i < row->ChildCount(); ++i) {
        const Engine::GameObject* entry = row->Child(i);
        const auto* view = entry->GetComponent<ObjectiveView>();
        if (!entry->ActiveSelf() || !view) {
            continue;
        }
        ASSERT_LT(static_cast<size_t>(entries), models.size());
        EXPECT_EQ(view->amountText->Text(),
                  std::to_string(models[static_cast<size_t>(entries)]->RemainingAmount()));
        EXPECT_GT(Differing(shot, PlaceOf(view->icon->Owner()), paper), 20) << "icon " << entries;
        EXPECT_GT(Differing(shot, PlaceOf(view->amountText->Owner()), paper), 2) << "count " << entries;
        ++entries;
    }
    EXPECT_EQ(entries, 2);
}

TEST_F(GameWindowTest, FullScreenAndALandscapeWindowKeepTheFrameWholeAndTheFaderOverEverything) {
    // Frames are driven here, so keys can go through the window's own event queue.
    std::string error;
    const auto options = LaunchOptions::Parse({"--level-id", "1", "--seed", "5", "--no-analytics"}, &error);
    ASSERT_TRUE(options) << error;
    ASSERT_TRUE(Launcher::Prepare(*options, lines, &error)) << error;
    auto frames = [this](double seconds) {
        const Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(seconds * 1000);
        while (SDL_GetTicks64() < end) {
            backend->PumpFrame();
            SDL_Delay(5);
        }
    };
    auto key = [this](SDL_Keycode code) {
        for (Uint32 type : {Uint32{SDL_KEYDOWN}, Uint32{SDL_KEYUP}}) {
            SDL_Event event{};
            event.type = type;
            event.key.windowID = SDL_GetWindowID(backend->Window());
            event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.key.keysym.sym = code;
            SDL_PushEvent(&event);
            backend->PumpFrame();
        }
    };
    frames(1.0);
    const XWindowProbe probe(backend->Window());
    ASSERT_TRUE(probe.Ok());
    const Pixel backdrop{219, 227, 237};  // the camera's background beside the board

    // F11 on an X server without a window manager: the window itself covers the display, and the
    // frame drawn for that size fills it. The middle of the real window shows the level's preview
    // panel, not a corner of a larger picture.
    key(SDLK_F11);
    frames(1.0);
    const XWindowProbe::Area covered = probe.Geometry();
    EXPECT_EQ(covered.width, 1600);
    EXPECT_EQ(covered.height, 1200);
    const auto middle = probe.At(0.5f, 0.5f);
    ASSERT_TRUE(middle);
    EXPECT_GT(middle->r, 225) << middle->r << " " << middle->g << " " << middle->b;  // the panel's paper
    EXPECT_GT(middle->g, 215);
    const auto corner = probe.At(0.98f, 0.98f);
    ASSERT_TRUE(corner);
    EXPECT_LT(Distance({corner->r, corner->g, corner->b}, backdrop), 40);

    // Out again, then a landscape window: the pause dialog's fader dims the side strips too.
    key(SDLK_F11);
    frames(0.5);
    SDL_SetWindowSize(backend->Window(), 1200, 600);
    frames(1.0);
    ASSERT_EQ(backend->ScreenSize(), (Engine::PixelSize{1200, 600}));
    const auto before = ScreenshotDirectory / "landscape.png";
    ASSERT_TRUE(backend->SaveScreenshot(before));
    key(SDLK_ESCAPE);
    frames(0.5);
    ASSERT_EQ(GameInfo::GameState->Value(), GameStates::Paused);
    const auto paused = ScreenshotDirectory / "landscape-paused.png";
    ASSERT_TRUE(backend->SaveScreenshot(paused));
    for (const float x : {0.03f, 0.97f}) {
        const Pixel open = At(before, x, 0.5f);
        const Pixel dim = At(paused, x, 0.5f);
        // Black at 60 %: each channel at 40 % of what it was.
        EXPECT_NEAR(dim.g, open.g * 0.4, 12) << x;
        EXPECT_NEAR(dim.b, open.b * 0.4, 12) << x;
    }
    key(SDLK_ESCAPE);
    frames(0.5);
    EXPECT_NE(GameInfo::GameState->Value(), GameStates::Paused);  // the dialog closed again
}

}  // namespace
