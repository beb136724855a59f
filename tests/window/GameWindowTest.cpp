#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "BoardTokens.h"
#include "app/GameScene.h"
#include "app/LaunchOptions.h"
#include "app/Launcher.h"
#include "game/presentation/BlastEffects.h"
#include "game/presentation/TapSelectionFeedback.h"
#include "game/rules/FinalePlayer.h"
#include "game/rules/TutorialHandler.h"
#include "game/screens/LosePanel.h"
#include "game/screens/ObjectiveView.h"
#include "game/screens/PauseDialog.h"
#include "game/screens/ScoreView.h"
#include "game/screens/TargetPreviewPanel.h"
#include "game/screens/WinPanel.h"
#include "logic/core/ObjectiveModel.h"
#include "logic/core/RefereeModel.h"
#include "logic/core/RunContext.h"
#include "logic/core/Settings.h"
#include "logic/core/TutorialGate.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/SceneManager.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/services/FileStore.h"
#include "platform/services/Resources.h"
#include "support/SceneRun.h"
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
// make any win one of two stars; one that cannot be won in its moves; the easy one on a 6 x 6 board;
// and one with an objective for each of six ids.
const char* Levels = R"({
    "Levels": [{"Lvl": 1, "Pack": "Sweets", "Rows": 7, "Columns": 7, "GridShape": 0, "TilesAmount": 3, "Moves": 25,
                "TargetType": "Few", "SpawnDistribution": "Even"},
               {"Lvl": 2, "Pack": "Sweets", "Rows": 7, "Columns": 7, "GridShape": 0, "TilesAmount": 3, "Moves": 25,
                "TargetType": "Few", "SpawnDistribution": "Even", "StarScores": [1, 2, 100000]},
               {"Lvl": 3, "Pack": "Sweets", "Rows": 7, "Columns": 7, "GridShape": 0, "TilesAmount": 3, "Moves": 5,
                "TargetType": "Many", "SpawnDistribution": "Even"},
               {"Lvl": 4, "Pack": "Sweets", "Rows": 6, "Columns": 6, "GridShape": 0, "TilesAmount": 3, "Moves": 25,
                "TargetType": "Few", "SpawnDistribution": "Even"},
               {"Lvl": 5, "Pack": "Sweets", "Rows": 7, "Columns": 7, "GridShape": 0, "TilesAmount": 6, "Moves": 25,
                "TargetType": "Six", "SpawnDistribution": "Even"}],
    "Targets": [{"Name": "Few", "Tile01": 6, "Tile02": 6, "Tile03": 0, "Tile04": 0, "Tile05": 0, "Tile06": 0},
                {"Name": "Many", "Tile01": 0, "Tile02": 90, "Tile03": 80, "Tile04": 0, "Tile05": 0, "Tile06": 0},
                {"Name": "Six", "Tile01": 12, "Tile02": 24, "Tile03": 36, "Tile04": 48, "Tile05": 60, "Tile06": 100}],
    "TileDistribution": [{"Name": "Even", "Tile01": 10, "Tile02": 10, "Tile03": 10, "Tile04": 10, "Tile05": 10, "Tile06": 10}]
})";

// Where the screenshots of this build's test run are kept, to be looked at after the run.
const std::filesystem::path ScreenshotDirectory = TUMBLETAP_SCREENSHOT_DIR;

struct Pixel {
    int r, g, b;
    int Brightness() const { return (r + g + b) / 3; }
};

// A saved screenshot, read once; pixels are asked for by fractions of its width and height.
class Screenshot {
public:
    explicit Screenshot(const std::filesystem::path& png) {
        SDL_Surface* loaded = IMG_Load(png.c_str());
        EXPECT_NE(loaded, nullptr) << png << ": " << IMG_GetError();
        if (!loaded) {
            return;
        }
        SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        if (!surface) {
            return;
        }
        width = surface->w;
        height = surface->h;
        pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
        for (int y = 0; y < height; ++y) {
            const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
            std::copy(row, row + width * 4, pixels.begin() + static_cast<std::ptrdiff_t>(y) * width * 4);
        }
        SDL_FreeSurface(surface);
    }

    bool Ok() const { return width > 0; }
    Pixel At(float x, float y) const {
        if (!Ok()) {
            return {};
        }
        const int px = std::clamp(static_cast<int>(x * static_cast<float>(width - 1)), 0, width - 1);
        const int py = std::clamp(static_cast<int>(y * static_cast<float>(height - 1)), 0, height - 1);
        const Uint8* p =
            &pixels[(static_cast<size_t>(py) * static_cast<size_t>(width) + static_cast<size_t>(px)) * 4];
        return {p[0], p[1], p[2]};
    }

private:
    int width = 0;
    int height = 0;
    std::vector<Uint8> pixels;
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
        GameScene::SetPresetBoard(nullptr);
        Engine::Reset();
        launcher.Shutdown();
        backend.reset();
        Platform::Resources::ClearOverrides();
        Settings::Reset();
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
        return options ? launcher.Run(
                             *options, [&window] { return window.Run(); }, lines)
                       : 2;
    }

    // A pixel of a screenshot, at a fraction of its width and height.
    static Pixel At(const std::filesystem::path& png, float x, float y) { return Screenshot(png).At(x, y); }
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

    // Plays on this board (cell tokens as in the scenario runner), with the first level already won so
    // that no tutorial runs.
    void UseBoard(const std::vector<std::string>& rows) {
        std::string error;
        auto preset = Scenario::ParseBoard(rows, &error);
        ASSERT_TRUE(preset) << error;
        GameScene::SetPresetBoard(std::make_shared<MatchCore::PresetBoard>(*preset));
        ASSERT_TRUE(Platform::FileStore::WriteAtomic(
            dir / "PlayerData", R"({"Level": 1, "LostLevel": -10, "Coins": 0, "MaxScore": 0})"));
    }

    // Starts the level on the board in use, shoots it at rest, taps a cell and shoots again `wait`
    // seconds later, while the tap's effect plays.
    int TapBetweenScreenshots(int row, int column, double wait, const std::filesystem::path& before,
                              const std::filesystem::path& mid) {
        return Play(R"([{"wait": 1.0}, {"button": "Start"}, {"wait": 1.5}, {"screenshot": ")" +
                        before.string() + R"("}, {"tapCell": [)" + std::to_string(row) + ", " +
                        std::to_string(column) + R"(]}, {"wait": )" + std::to_string(wait) +
                        R"(}, {"screenshot": ")" + mid.string() + R"("}, {"quit": true}])",
                    {"--level-id", "1"});
    }

    // Where a world point shows in a screenshot, as fractions of its width and height (the scene stays
    // until the test ends, so this holds after a run).
    static Platform::Vec2 OnScreen(Platform::Vec3 world) {
        const Engine::Camera* camera = Engine::Camera::Main();
        EXPECT_NE(camera, nullptr);
        if (!camera) {
            return {};
        }
        const Platform::Vec3 screen = camera->WorldToScreenPoint(world);
        const Engine::PixelSize size = Engine::Application::ScreenSize();
        return {screen.x / static_cast<float>(size.width), screen.y / static_cast<float>(size.height)};
    }
    // A point of a cell: (0, 0) its centre, (-0.5, 0.5) its top-left corner, in cells.
    static Platform::Vec2 CellPoint(int row, int column, float dx = 0, float dy = 0) {
        const Platform::Vec3 centre = SceneRun().Geometry.GetTilePosition(row, column);
        const float size = SceneRun().Geometry.TileSize();
        return OnScreen({centre.x + dx * size, centre.y + dy * size, 0});
    }
    // Pixels of the glow the blasts are drawn in (white-hot to gold), within cells around a cell.
    static int GlowPixels(const Screenshot& shot, int row, int column, int reach) {
        int count = 0;
        for (float dy = -0.5f - static_cast<float>(reach); dy <= 0.5f + static_cast<float>(reach);
             dy += 0.05f) {
            for (float dx = -0.5f - static_cast<float>(reach); dx <= 0.5f + static_cast<float>(reach);
                 dx += 0.05f) {
                const Platform::Vec2 at = CellPoint(row, column, dx, dy);
                const Pixel p = shot.At(at.x, at.y);
                count += p.r > 235 && p.g > 170 && p.b < 200 && p.r - p.b > 55 ? 1 : 0;
            }
        }
        return count;
    }

    // Dark pixels of text along a line of a screenshot (a fraction of its height), over its middle.
    static int InkAcross(const Screenshot& shot, float y) {
        int ink = 0;
        for (float x = 0.2f; x <= 0.8f; x += 0.002f) {
            ink += shot.At(x, y).Brightness() < 110 ? 1 : 0;
        }
        return ink;
    }

    bool HasLine(const std::string& line) const {
        return lines.str().find("\n" + line + "\n") != std::string::npos;
    }

    XvfbDisplay display;
    // The test's one start of the game.
    Launcher launcher;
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
    const Screenshot first(before);
    const Screenshot second(after);
    const Pixel backdrop = first.At(0.05f, 0.75f);
    EXPECT_GT(Distance(first.At(0.5f, 0.55f), backdrop), 60);
    // The moves counter in the top bar shows another number after the three moves.
    int changed = 0;
    for (float x = 0.44f; x <= 0.56f; x += 0.01f) {
        for (float y = 0.05f; y <= 0.10f; y += 0.01f) {
            changed += Distance(first.At(x, y), second.At(x, y)) > 60 ? 1 : 0;
        }
    }
    EXPECT_GT(changed, 3);
}

TEST_F(GameWindowTest, FromTheMenuALevelIsPlayedToItsEndPanel) {
    const auto end = dir / "end.png";
    const auto loading = ScreenshotDirectory / "loading.png";
    const auto menu = ScreenshotDirectory / "menu.png";
    // The loading bar is full about 0.4 s of game time after the start when everything is on the
    // disk; the second wait leaves room for a window that draws slowly on a loaded machine.
    ASSERT_EQ(Play(R"([{"wait": 0.2}, {"screenshot": ")" + loading.string() +
                       R"("}, {"wait": 2.8}, {"screenshot": ")" + menu.string() +
                       R"("}, {"button": "Play"}, {"wait": 3.0}, {"button": "Start"}, {"autoTap": 25},
                      {"wait": 4.0}, {"screenshot": ")" +
                       end.string() + R"("}, {"quit": true}])",
                   {"--scene", "loading", "--levels-url", "http://127.0.0.1:9/closed"}),
              0);
    EXPECT_TRUE(HasLine("scene 1") && HasLine("scene 2")) << lines.str();
    // The logo the loading screen shows in the middle has settled, smaller, at the menu's top left
    // above the level map: the middle of the logo is the same colour in both places.
    const Screenshot first(loading);
    const Screenshot second(menu);
    const Pixel a = first.At(0.5f, 440.0f / 1920);
    const Pixel b = second.At(0.5f - 330.0f / 1080, 115.0f / 1920);
    EXPECT_LT(Distance(a, b), 60) << a.r << " " << a.g << " " << a.b << " / " << b.r << " " << b.g << " "
                                  << b.b;
    ASSERT_TRUE(HasLine("popup Win") || HasLine("popup Lose")) << lines.str();
    // The panel covers the middle of the window: its pale paper colour beside the stars. (A win's
    // finale and the panel's entrance take their time: the screenshot waits well past both.)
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
    EXPECT_EQ(panel->scoreText->Text(), "Score " + std::to_string(SceneRun().Info.Score->Value()));
    EXPECT_GT(Differing(shot, PlaceOf(panel->scoreText->Owner()), paper), 4);
    EXPECT_EQ(Distance(At(shot, 0.14f, 0.5f), paper) < 30, true);
}

TEST_F(GameWindowTest, TheLevelMapShowsWonLevelsWithStarsAndAThreeStarWinCelebrates) {
    const auto map = ScreenshotDirectory / "level-map.png";
    const auto three = ScreenshotDirectory / "win-three-stars.png";
    // Three levels won; the second level asks for so little that any win earns three stars.
    std::string levels = Levels;
    levels.replace(levels.find("[1, 2, 100000]"), 14, "[1, 2, 3]");
    Platform::Resources::SetOverride("LevelsConfig", levels);
    ASSERT_TRUE(Platform::FileStore::WriteAtomic(
        dir / "PlayerData", R"({"Level": 3, "LostLevel": -10, "Stars": 5, "LevelStars": [3, 1, 1]})"));
    ASSERT_EQ(Play(R"([{"wait": 1.0}, {"screenshot": ")" + map.string() + R"("}, {"button": "Level2"},
                      {"wait": 0.3}, {"button": "PlayLevel"}, {"wait": 2.0}, {"button": "Start"}, {"autoTap": 25},
                      {"wait": 1.75}, {"screenshot": ")" +
                       three.string() + R"("}, {"quit": true}])",
                   {"--scene", "menu"}),
              0);
    ASSERT_TRUE(HasLine("popup Win")) << lines.str();
    const WinPanel* panel = Engine::FindObjectOfType<WinPanel>();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->EarnedStars(), 3);
    EXPECT_TRUE(panel->IsNewBest());
    // The three stars are lit, golden; confetti is in the air.
    for (size_t i = 0; i < 3; ++i) {
        const Place star = PlaceOf(*panel->stars[i]->Parent());
        const Pixel middle = At(three, star.x, star.y + star.halfHeight * 0.2f);
        EXPECT_TRUE(Golden(middle)) << "star " << i << ": " << middle.r << " " << middle.g << " " << middle.b;
    }
    int flying = 0;
    for (const Engine::GameObject* piece : panel->confetti) {
        flying += piece->ActiveSelf() ? 1 : 0;
    }
    EXPECT_GT(flying, 0);
    EXPECT_TRUE(panel->newBest->ActiveSelf());
    // Saved: the better result, the play order as it was.
    const std::string saved = Platform::FileStore::ReadAll(dir / "PlayerData").value_or("");
    EXPECT_NE(saved.find(R"("LevelStars": [3,3,1])"), std::string::npos) << saved;
    EXPECT_NE(saved.find(R"("Level": 3,)"), std::string::npos) << saved;
}

TEST_F(GameWindowTest, TheFinaleFiresARocketForEachMoveLeftBeforeTheWinPanel) {
    const auto shot = ScreenshotDirectory / "finale-mid-fire.png";
    ASSERT_TRUE(Platform::FileStore::WriteAtomic(dir / "PlayerData", R"({"Level": 1, "LostLevel": -10})"));
    // The first rocket fires 0.5 s after the win and one follows every 0.3 s: the shot comes about
    // the third.
    ASSERT_EQ(
        Play(R"([{"wait": 1.0}, {"button": "Start"}, {"autoPlay": 25}, {"wait": 1.13}, {"screenshot": ")" +
                 shot.string() + R"("}, {"quit": true}])",
             {"--scene", "game"}),
        0);
    ASSERT_TRUE(HasLine("win")) << lines.str();
    EXPECT_FALSE(HasLine("popup Win")) << lines.str();
    const auto* player = Engine::FindObjectOfType<FinalePlayer>();
    ASSERT_TRUE(player);
    // Mid-fire: some rockets shown (the window's frames follow the wall clock, so how many varies
    // with the machine's load), the panel not open yet.
    EXPECT_GE(player->RocketsShown(), 1);
    EXPECT_TRUE(Screenshot(shot).Ok());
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
    const auto& models = *SceneRun().Info.Targets->TargetModels;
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
    ASSERT_TRUE(launcher.Prepare(*options, lines, &error)) << error;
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
    const Pixel backdrop{219, 227, 237};        // the background picture beside the board
    const Pixel backdropCircle{202, 216, 224};  // and one of its soft circles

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
    const Pixel seen{corner->r, corner->g, corner->b};
    EXPECT_LT(std::min(Distance(seen, backdrop), Distance(seen, backdropCircle)), 40)
        << corner->r << " " << corner->g << " " << corner->b;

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
    ASSERT_EQ(SceneRun().Info.GameState->Value(), GameStates::Paused);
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
    EXPECT_NE(SceneRun().Info.GameState->Value(), GameStates::Paused);  // the dialog closed again
}

}  // namespace

namespace {

TEST_F(GameWindowTest, TheTutorialSpotlightDimsTheBoardButTheGroupToTap) {
    const auto shot = ScreenshotDirectory / "tutorial-spotlight.png";
    ASSERT_EQ(Play(R"([{"wait": 1.0}, {"button": "Start"}, {"wait": 2.5}, {"screenshot": ")" + shot.string() +
                       R"("}, {"quit": true}])",
                   {"--level-id", "1"}),
              0);
    auto* tutorial = Engine::FindObjectOfType<TutorialHandler>();
    ASSERT_NE(tutorial, nullptr);
    const auto lit = tutorial->Spotlit();
    ASSERT_GE(lit.size(), 2u);
    const Screenshot screen(shot);
    ASSERT_TRUE(screen.Ok());
    // The group to tap shows on bright plates; every cell away from it (and from the hand) is dimmed.
    const auto isLit = [&lit](int row, int column) {
        return std::any_of(lit.begin(), lit.end(),
                           [&](const auto& tile) { return tile->Row() == row && tile->Column() == column; });
    };
    for (const auto& tile : lit) {
        const Platform::Vec2 corner = CellPoint(tile->Row(), tile->Column(), -0.36f, 0.36f);
        EXPECT_GT(screen.At(corner.x, corner.y).Brightness(), 200) << tile->Row() << ", " << tile->Column();
    }
    int dimmed = 0;
    for (int row = 0; row < SceneRun().Geometry.Rows(); ++row) {
        for (int column = 0; column < SceneRun().Geometry.Columns(); ++column) {
            const bool nearHand = std::abs(row - SceneRun().Gate.tile->Row()) <= 2 &&
                                  std::abs(column - SceneRun().Gate.tile->Column()) <= 2;
            if (isLit(row, column) || nearHand) {
                continue;
            }
            const Platform::Vec2 corner = CellPoint(row, column, -0.36f, 0.36f);
            EXPECT_LT(screen.At(corner.x, corner.y).Brightness(), 150) << row << ", " << column;
            ++dimmed;
        }
    }
    EXPECT_GT(dimmed, 10);
    // Dark text on a pale plate under the board: what to do, and (for a group this big) what it leaves.
    EXPECT_GT(screen.At(100.0f / 1080, PlaceOf(*tutorial->caption).y).Brightness(), 225);
    EXPECT_GT(InkAcross(screen, PlaceOf(tutorial->captionText->Owner()).y), 10);
    if (tutorial->detailText->Owner().ActiveInHierarchy()) {
        EXPECT_GT(InkAcross(screen, PlaceOf(tutorial->detailText->Owner()).y), 10);
    }
}

TEST_F(GameWindowTest, TheTapRuleTutorialLightsThreeTilesAndPointsAtEachInTurn) {
    const auto first = ScreenshotDirectory / "tutorial-spotlight-tap.png";
    const auto second = ScreenshotDirectory / "tutorial-tap-second.png";
    ASSERT_EQ(Play(R"([{"wait": 1.0}, {"button": "Start"}, {"wait": 2.5}, {"screenshot": ")" +
                       first.string() + R"("}, {"autoTap": 1}, {"wait": 1.5}, {"screenshot": ")" +
                       second.string() + R"("}, {"quit": true}])",
                   {"--level-id", "1", "--rules", "tap"}),
              0);
    auto* tutorial = Engine::FindObjectOfType<TutorialHandler>();
    ASSERT_NE(tutorial, nullptr);
    const auto lit = tutorial->Spotlit();
    ASSERT_EQ(lit.size(), 3u);
    for (const auto& shot : {first, second}) {
        SCOPED_TRACE(shot.filename().string());
        const Screenshot screen(shot);
        ASSERT_TRUE(screen.Ok());
        for (const auto& tile : lit) {
            const Platform::Vec2 corner = CellPoint(tile->Row(), tile->Column(), -0.36f, 0.36f);
            EXPECT_GT(screen.At(corner.x, corner.y).Brightness(), 200)
                << tile->Row() << ", " << tile->Column();
        }
        EXPECT_GT(InkAcross(screen, PlaceOf(tutorial->captionText->Owner()).y), 10);
    }
    EXPECT_NE(tutorial->captionText->Text().find("three"), std::string::npos);
    // After one tap the hand has moved on to another of the three.
    ASSERT_TRUE(SceneRun().Gate.tile);
    EXPECT_NE(SceneRun().Gate.tile, lit.front());
}

TEST_F(GameWindowTest, AfterAMoveThatMadeASuperElementTheTutorialLightsItAndSaysWhatItDoes) {
    const auto shot = ScreenshotDirectory / "tutorial-super-step.png";
    ASSERT_EQ(Play(R"([{"wait": 1.0}, {"button": "Start"}, {"wait": 2.5}, {"autoTap": 1}, {"wait": 3.0},
                       {"screenshot": ")" +
                       shot.string() + R"("}, {"quit": true}])",
                   {"--level-id", "1"}),
              0);
    auto* tutorial = Engine::FindObjectOfType<TutorialHandler>();
    ASSERT_NE(tutorial, nullptr);
    ASSERT_EQ(tutorial->Shown(), TutorialHandler::Step::Super);
    ASSERT_EQ(tutorial->Spotlit().size(), 1u);
    const auto super = tutorial->Spotlit().front();
    ASSERT_TRUE(super->SuperElement());
    const Screenshot screen(shot);
    ASSERT_TRUE(screen.Ok());
    const Platform::Vec2 corner = CellPoint(super->Row(), super->Column(), -0.36f, 0.36f);
    EXPECT_GT(screen.At(corner.x, corner.y).Brightness(), 200);
    // Two lines of dark text on the plate under the board.
    EXPECT_GT(InkAcross(screen, PlaceOf(tutorial->captionText->Owner()).y), 10);
    EXPECT_GT(InkAcross(screen, PlaceOf(tutorial->detailText->Owner()).y), 10);
}

TEST_F(GameWindowTest, ABombShowsARingSpreadingOverItsSquare) {
    UseBoard({"0 0 1 1 0 0 1", "1 0 1 0 1 0 1", "0 1 0 1 0 1 0", "1 0 1 0B 1 0 1", "0 1 0 1 0 1 0",
              "1 0 1 0 1 0 1", "0 1 0 1 0 1 0"});
    const auto before = ScreenshotDirectory / "bomb-before.png";
    const auto mid = ScreenshotDirectory / "bomb-mid-effect.png";
    ASSERT_EQ(TapBetweenScreenshots(3, 3, 0.1, before, mid), 0);
    EXPECT_TRUE(HasLine("fire 3 3 Bomb")) << lines.str();
    auto* effects = Engine::FindObjectOfType<BlastEffects>();
    ASSERT_NE(effects, nullptr);
    EXPECT_EQ(effects->RingsPlayed(), 1);
    const Screenshot first(before);
    const Screenshot second(mid);
    ASSERT_TRUE(first.Ok() && second.Ok());
    // The glow covers much of the bomb's square, where there was none; the rows far above are as they were.
    const int glowBefore = GlowPixels(first, 3, 3, 1);
    const int glowMid = GlowPixels(second, 3, 3, 1);
    EXPECT_GT(glowMid, glowBefore + 200) << glowBefore << " -> " << glowMid;
    EXPECT_LE(GlowPixels(second, 0, 3, 0), GlowPixels(first, 0, 3, 0) + 5);
}

TEST_F(GameWindowTest, ARocketShowsAStreakAlongItsRow) {
    UseBoard({"0 0 1 1 0 0 1", "1 0 1 0 1 0 1", "0 1 0 1 0 1 0", "1H 0 1 0 1 0 1", "0 1 0 1 0 1 0",
              "1 0 1 0 1 0 1", "0 1 0 1 0 1 0"});
    const auto before = ScreenshotDirectory / "rocket-before.png";
    const auto mid = ScreenshotDirectory / "rocket-mid-effect.png";
    ASSERT_EQ(TapBetweenScreenshots(3, 0, 0.13, before, mid), 0);
    EXPECT_TRUE(HasLine("fire 3 0 RocketHorizontal")) << lines.str();
    auto* effects = Engine::FindObjectOfType<BlastEffects>();
    ASSERT_NE(effects, nullptr);
    EXPECT_EQ(effects->StreaksPlayed(), 2);  // one each way from the rocket
    const Screenshot first(before);
    const Screenshot second(mid);
    ASSERT_TRUE(first.Ok() && second.Ok());
    // White-hot along the whole row to its far end, and only there.
    for (int column = 1; column < SceneRun().Geometry.Columns(); ++column) {
        const Platform::Vec2 centre = CellPoint(3, column);
        EXPECT_GT(second.At(centre.x, centre.y).Brightness(), 220) << "column " << column;
        EXPECT_GT(GlowPixels(second, 3, column, 0), GlowPixels(first, 3, column, 0) + 20)
            << "column " << column;
    }
    for (int row : {1, 5}) {
        EXPECT_LE(GlowPixels(second, row, 3, 0), GlowPixels(first, row, 3, 0) + 5) << "row " << row;
    }
}

// Glass rows at the bottom and a block in column 3 that the column falls past: mid-fall, the tiles on
// their way down are behind the block, never over it (a group of 0s at the bottom keeps a shuffle off).
TEST_F(GameWindowTest, AFallingTileGoesBehindABlockOverGlassFloors) {
    UseBoard({"0 1 0 2 0 1 0", "1 0 1 # 1 0 1", "0 1 0 1 0 1 0", "1 0 1 2 1 0 1", "0 1 0 2 0 1 0",
              "g1 g0 g1 g0 g1 g0 g1", "g0 g0 g0 g1 g0 g1 g0"});
    const auto before = ScreenshotDirectory / "glass-board.png";
    const auto mid = ScreenshotDirectory / "fall-in-progress.png";
    ASSERT_EQ(TapBetweenScreenshots(3, 3, 0.22, before, mid), 0);
    const Screenshot first(before);
    const Screenshot second(mid);
    ASSERT_TRUE(first.Ok() && second.Ok());
    int changed = 0;
    for (float d = -0.35f; d <= 0.35f; d += 0.1f) {
        const Platform::Vec2 at = CellPoint(1, 3, d, d);
        changed += Distance(first.At(at.x, at.y), second.At(at.x, at.y)) > 40 ? 1 : 0;
    }
    EXPECT_EQ(changed, 0);
    // The column itself is on the move: its top cells look different from the board at rest.
    int moved = 0;
    for (int row : {0, 2, 3, 4}) {
        const Platform::Vec2 at = CellPoint(row, 3);
        moved += Distance(first.At(at.x, at.y), second.At(at.x, at.y)) > 40 ? 1 : 0;
    }
    EXPECT_GT(moved, 0);
}

}  // namespace

namespace {

bool Gold(Pixel p) {
    return p.r > 220 && p.g > 160 && p.b < 90;
}

TEST_F(GameWindowTest, OnASixBySixBoardTheHudFitsAMoveFloatsItsPointsAndAFinishedObjectiveShowsATick) {
    // Eight vermilion tiles in the top rows: one tap takes them (less the super element it leaves),
    // which is more than the objective's six.
    UseBoard({"0 0 0 0 1 2", "0 0 0 0 2 1", "1 2 1 2 1 2", "2 1 2 1 2 1", "1 2 1 2 1 2", "2 1 2 1 2 1"});
    const auto rest = ScreenshotDirectory / "hud-6x6.png";
    const auto countUp = ScreenshotDirectory / "score-count-up.png";
    const auto ticked = ScreenshotDirectory / "objective-tick.png";
    const auto paused = ScreenshotDirectory / "pause-dialog.png";
    const std::string script = R"([{"wait": 1.0}, {"button": "Start"}, {"wait": 1.5}, {"screenshot": ")" +
                               rest.string() +
                               R"("}, {"tapCell": [0, 1]}, {"wait": 0.12}, {"screenshot": ")" +
                               countUp.string() + R"("}, {"wait": 2.5}, {"screenshot": ")" + ticked.string() +
                               R"("}, {"button": "Pause"}, {"wait": 0.6}, {"screenshot": ")" +
                               paused.string() + R"("}, {"quit": true}])";
    ASSERT_EQ(Play(script, {"--level-id", "4"}), 0);
    const Screenshot first(rest);
    const Screenshot second(countUp);
    const Screenshot third(ticked);
    ASSERT_TRUE(first.Ok() && second.Ok() && third.Ok());

    // The frame over the board and the objectives on it stay inside the window.
    const auto& models = *SceneRun().Info.Targets->TargetModels;
    ASSERT_EQ(models.size(), 2u);
    auto* entry = dynamic_cast<ObjectiveView*>(models[0]->View);
    ASSERT_TRUE(entry && entry->tick);
    const Engine::GameObject* row = entry->Owner().Parent();
    ASSERT_TRUE(row);
    const Place frame = PlaceOf(*row);
    EXPECT_GT(frame.x - frame.halfWidth, 0.0f);
    EXPECT_LT(frame.x + frame.halfWidth, 1.0f);
    const Platform::Vec2 boardLeft = CellPoint(0, 0, -0.5f, 0);
    const Platform::Vec2 boardRight = CellPoint(0, SceneRun().Geometry.Columns() - 1, 0.5f, 0);
    EXPECT_GE(frame.x - frame.halfWidth, boardLeft.x - 0.01f);
    EXPECT_LE(frame.x + frame.halfWidth, boardRight.x + 0.01f);
    // The frame's ends: the backdrop beside the board, not the frame, at the height of the frame.
    const Platform::Vec2 frameLeft = CellPoint(0, 0, -0.9f, -1.0f);
    const Pixel beside = first.At(frameLeft.x, frameLeft.y);
    EXPECT_GT(beside.Brightness(), 180) << beside.r << " " << beside.g << " " << beside.b;

    // Just after the tap a gold "+N" rises from where the tiles went; at rest there is none.
    int goldBefore = 0;
    int goldAfter = 0;
    for (float dx = -2.0f; dx <= 2.0f; dx += 0.05f) {
        for (float dy = -1.2f; dy <= 0.8f; dy += 0.05f) {
            const Platform::Vec2 at = CellPoint(0, 1, dx + 0.5f, dy);
            goldBefore += Gold(first.At(at.x, at.y)) ? 1 : 0;
            goldAfter += Gold(second.At(at.x, at.y)) ? 1 : 0;
        }
    }
    EXPECT_GT(goldAfter, goldBefore + 12) << goldBefore << " -> " << goldAfter;
    const ScoreView* score = Engine::FindObjectOfType<ScoreView>();
    ASSERT_TRUE(score && score->scoreText);
    EXPECT_EQ(score->scoreText->Text(), std::to_string(SceneRun().Info.Score->Value()));

    // The finished objective shows a green tick instead of its count; the other keeps its number.
    EXPECT_EQ(models[0]->RemainingAmount(), 0);
    EXPECT_TRUE(entry->tick->ActiveSelf());
    EXPECT_FALSE(entry->amountText->Owner().ActiveSelf());
    const Place tick = PlaceOf(*entry->tick);
    int green = 0;
    for (float dx = -0.6f; dx <= 0.61f; dx += 0.3f) {
        for (float dy = -0.6f; dy <= 0.61f; dy += 0.3f) {
            const Pixel p = third.At(tick.x + tick.halfWidth * dx, tick.y + tick.halfHeight * dy);
            green += p.g > p.r + 40 && p.g > p.b + 20 ? 1 : 0;
        }
    }
    EXPECT_GE(green, 8) << "green samples of 25 over the tick (its white mark covers some)";

    // The pause dialog holds the music and sound switches, on the panel and inside the window.
    ASSERT_EQ(SceneRun().Info.GameState->Value(), GameStates::Paused);
    const PauseDialog* dialog = Engine::FindObjectOfType<PauseDialog>();
    ASSERT_TRUE(dialog && dialog->musicButton && dialog->soundButton);
    const Place panel = PlaceOf(dialog->Owner());
    const Pixel paper{255, 247, 234};
    for (const ToggleButton* toggle : {dialog->musicButton, dialog->soundButton}) {
        const Place place = PlaceOf(toggle->Owner());
        EXPECT_GT(place.y - place.halfHeight, panel.y - panel.halfHeight);
        EXPECT_LT(place.y + place.halfHeight, panel.y + panel.halfHeight);
        EXPECT_GT(panel.y - panel.halfHeight, 0.0f);
        EXPECT_GT(Differing(paused, place, paper), 40);
        EXPECT_TRUE(toggle->IsOn());
    }
}

TEST_F(GameWindowTest, SixObjectivesInThePreviewSitOnTwoLinesInsideThePanel) {
    const auto shot = ScreenshotDirectory / "preview-six-objectives.png";
    ASSERT_TRUE(Platform::FileStore::WriteAtomic(dir / "PlayerData", R"({"Level": 1, "LostLevel": -10})"));
    ASSERT_EQ(Play(R"([{"wait": 1.5}, {"screenshot": ")" + shot.string() + R"("}, {"quit": true}])",
                   {"--level-id", "5"}),
              0);
    const TargetPreviewPanel* preview = Engine::FindObjectOfType<TargetPreviewPanel>();
    ASSERT_TRUE(preview);
    const Engine::GameObject* row = preview->Owner().Find("PreviewObjectives");
    ASSERT_TRUE(row);
    const Place panel = PlaceOf(preview->Owner());
    std::vector<Place> entries;
    for (size_t i = 0; i < row->ChildCount(); ++i) {
        const Engine::GameObject* child = row->Child(i);
        if (child->ActiveSelf() && child->GetComponent<ObjectiveView>()) {
            entries.push_back(PlaceOf(*child));
        }
    }
    ASSERT_EQ(entries.size(), 6u);
    const Pixel paper{255, 247, 234};
    for (size_t i = 0; i < entries.size(); ++i) {
        const Place& e = entries[i];
        SCOPED_TRACE(i);
        // Inside the panel with room to spare, and apart from each other.
        EXPECT_GT(e.x - e.halfWidth, panel.x - panel.halfWidth + 0.04f);
        EXPECT_LT(e.x + e.halfWidth, panel.x + panel.halfWidth - 0.04f);
        for (size_t j = i + 1; j < entries.size(); ++j) {
            const bool apartX = std::abs(e.x - entries[j].x) >= e.halfWidth + entries[j].halfWidth;
            const bool apartY = std::abs(e.y - entries[j].y) >= e.halfHeight + entries[j].halfHeight;
            EXPECT_TRUE(apartX || apartY) << "entries " << i << " and " << j << " overlap";
        }
        EXPECT_GT(Differing(shot, e, paper), 8);
    }
    EXPECT_GT(std::abs(entries[0].y - entries[5].y), entries[0].halfHeight);  // two lines
}

}  // namespace

namespace {

TEST_F(GameWindowTest, TheTapRulesPicksShowABoldRingAndTheirCount) {
    UseBoard({"0 1 0 1 0 1 0", "0 1 0 1 0 1 0", "1 0 1 0 1 0 1", "1 0 1 0 1 0 1", "0 1 0 1 0 1 0",
              "0 1 0 1 0 1 0", "1 0 1 0 1 0 1"});
    const auto shot = ScreenshotDirectory / "tap-rule-two-picked.png";
    ASSERT_EQ(Play(R"([{"wait": 1.0}, {"button": "Start"}, {"wait": 1.5}, {"tapCell": [3, 1]}, {"wait": 0.2},
                       {"tapCell": [5, 4]}, {"wait": 0.4}, {"screenshot": ")" +
                       shot.string() + R"("}, {"quit": true}])",
                   {"--level-id", "1", "--rules", "tap"}),
              0);
    const Screenshot screen(shot);
    ASSERT_TRUE(screen.Ok());
    // Each pick has a gold ring around it; a tile that is not picked has none.
    const auto ringPixels = [&screen](int row, int column) {
        int count = 0;
        for (float t = -0.45f; t <= 0.45f; t += 0.05f) {
            for (const Platform::Vec2 at :
                 {CellPoint(row, column, t, -0.5f), CellPoint(row, column, -0.5f, t)}) {
                count += Gold(screen.At(at.x, at.y)) ? 1 : 0;
            }
        }
        return count;
    };
    EXPECT_GT(ringPixels(3, 1), 12);
    EXPECT_GT(ringPixels(5, 4), 12);
    EXPECT_LT(ringPixels(3, 3), 4);
    // "2 / 3" on its badge over the last pick.
    const auto* feedback = Engine::FindObjectOfType<TapSelectionFeedback>();
    ASSERT_TRUE(feedback && feedback->counter && feedback->countText);
    EXPECT_TRUE(feedback->counter->ActiveSelf());
    EXPECT_EQ(feedback->countText->Text(), "2 / 3");
    const Place badge = PlaceOf(*feedback->counter);
    const Platform::Vec2 pick = CellPoint(5, 4);
    EXPECT_NEAR(badge.x, pick.x, 0.02f);
    EXPECT_LT(badge.y, pick.y);
    EXPECT_GT(Differing(shot, badge, Pixel{255, 255, 255}), 4);
}

}  // namespace
