#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "app/LaunchOptions.h"
#include "app/Launcher.h"
#include "logic/core/Settings.h"
#include "logic/levels/LevelConfigParser.h"
#include "platform/engine/Engine.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/services/FileStore.h"
#include "platform/services/Resources.h"
#include "support/XvfbDisplay.h"

// Leak checking in sanitizer builds: libdbus never frees the session bus connection SDL opens at
// start-up. Not ours to fix, so it is not reported.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

namespace {

// One easy level, so a simple player wins it in a handful of moves.
const char* Levels = R"({
    "Levels": [{"Lvl": 1, "Pack": "Sweets", "Rows": 7, "Columns": 7, "GridShape": 0, "TilesAmount": 3, "Moves": 25,
                "TargetType": "Few", "SpawnDistribution": "Even"}],
    "Targets": [{"Name": "Few", "Tile01": 6, "Tile02": 6, "Tile03": 0, "Tile04": 0, "Tile05": 0, "Tile06": 0}],
    "TileDistribution": [{"Name": "Even", "Tile01": 10, "Tile02": 10, "Tile03": 10, "Tile04": 10, "Tile05": 10, "Tile06": 10}]
})";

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
        dir = std::filesystem::temp_directory_path() / "tumbletap-window-tests" / info->name();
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
    // The panel covers the middle of the window: its pale paper colour.
    const Pixel paper = At(end, 0.5f, 0.47f);
    EXPECT_GT(paper.r, 225);
    EXPECT_GT(paper.g, 215);
    EXPECT_GT(paper.b, 190);
}

}  // namespace
