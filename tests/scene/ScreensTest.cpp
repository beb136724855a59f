#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>

#include "SceneFixture.h"
#include "app/CheatPanel.h"
#include "app/MenuPanel.h"
#include "game/audio/AudioEventHandler.h"
#include "game/audio/RisingSound.h"
#include "game/core/Starter.h"
#include "game/screens/FaderHolder.h"
#include "game/screens/HudPlacement.h"
#include "game/screens/InfoView.h"
#include "game/screens/LocalSettingsPanel.h"
#include "game/screens/LosePanel.h"
#include "game/screens/ObjectiveView.h"
#include "game/screens/SaveFailureNotice.h"
#include "game/screens/StarBar.h"
#include "game/screens/TargetPreviewPanel.h"
#include "game/screens/ToggleButton.h"
#include "game/screens/WinPanel.h"
#include "logic/audio/AudioPlayer.h"
#include "logic/core/GameInfo.h"
#include "logic/core/ObjectiveModel.h"
#include "logic/core/RefereeModel.h"
#include "logic/core/RunContext.h"
#include "logic/levels/Level.h"
#include "logic/persistence/SaveFile.h"
#include "logic/rules/StarRating.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Ui.h"

namespace {

// The first level is easy to win; the second asks for its own star scores and is won the same way;
// the third cannot be won in its moves, and its first objective is met on the way.
const char* Levels = R"({
    "Levels": [
        {"Lvl": 1, "Pack": "Colors", "Rows": 6, "Columns": 6, "GridShape": 0, "TilesAmount": 3, "Moves": 30,
         "TargetType": "Tiny", "SpawnDistribution": "Even"},
        {"Lvl": 2, "Pack": "Colors", "Rows": 6, "Columns": 6, "GridShape": 0, "TilesAmount": 3, "Moves": 30,
         "TargetType": "Tiny", "SpawnDistribution": "Even", "StarScores": [4, 8, 100000]},
        {"Lvl": 3, "Pack": "Colors", "Rows": 6, "Columns": 6, "GridShape": 0, "TilesAmount": 3, "Moves": 8,
         "TargetType": "OneAndMany", "SpawnDistribution": "Even"}
    ],
    "Targets": [
        {"Name": "Tiny", "Tile01": 4, "Tile02": 0, "Tile03": 0, "Tile04": 0, "Tile05": 0, "Tile06": 0},
        {"Name": "OneAndMany", "Tile01": 1, "Tile02": 400, "Tile03": 300, "Tile04": 0, "Tile05": 0, "Tile06": 0}
    ],
    "TileDistribution": [
        {"Name": "Even", "Tile01": 10, "Tile02": 10, "Tile03": 10, "Tile04": 10, "Tile05": 10, "Tile06": 10}
    ]
})";

constexpr const char* WinAndStay =
    R"([{"wait": 1.0}, {"button": "Start"}, {"autoTap": 30}, {"wait": 2.5}, {"quit": true}])";

class ScreensTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        UseLevels(Levels);
    }
    void SaveProgress(int level, int stars = 0) {
        ASSERT_TRUE(Platform::FileStore::WriteAtomic(
            dataDir / "PlayerData", R"({"Level": )" + std::to_string(level) +
                                        R"(, "LostLevel": -10, "Coins": 100, "MaxScore": 0, "Stars": )" +
                                        std::to_string(stars) + "}"));
    }
    // The third level started on a phone held upright at device scale 3, left to play on its own.
    void PlayLevelThreeUprightOnAPhone() {
        SaveProgress(2);
        backend->SetScreenSize({1170, 2532});
        Launch(R"([{"wait": 1.0}, {"button": "Start"}, {"wait": 600}])");
        ASSERT_TRUE(
            backend->RunUntil([] { return SceneRun().Info.GameState->Value() == GameStates::Started; }, 5));
        backend->Step(2);
    }
    // The label of an object found by its path below a root object of the scene.
    static std::string LabelText(const std::string& root, const std::string& path) {
        for (Engine::GameObject* object : Engine::SceneManager::ActiveScene().RootObjects()) {
            if (object->Name() == root) {
                if (Engine::GameObject* found = object->Find(path)) {
                    if (auto* label = found->GetComponent<Engine::Label>()) {
                        return label->Text();
                    }
                }
            }
        }
        return "<none>";
    }
    static int LitStarsOfTheBar() {
        const StarBar* bar = Engine::FindObjectOfType<StarBar>();
        int lit = 0;
        for (const FillImage& star : bar ? bar->stars : std::vector<FillImage>{}) {
            lit += star.Image && star.Image->FillAmount() >= 1 ? 1 : 0;
        }
        return lit;
    }
};

TEST_F(ScreensTest, AWinShowsTheStarsItsScoreEarnsOneByOneAndTheMenuAddsThemUp) {
    SaveProgress(1, 5);  // the level with its own star scores, no tutorial, five stars from before
    Launch(R"([{"wait": 1.0}, {"button": "Start"}, {"autoTap": 30}, {"wait": 0.3}, {"quit": true}])");
    RunToEnd();
    ASSERT_TRUE(HasLine("popup Win")) << lines.str();
    const int score = SceneRun().Info.Score->Value();
    const int expected = StarRating({4, 8, 100000}).Stars(score);
    ASSERT_GE(expected, 1);
    ASSERT_LE(expected, 2);

    const WinPanel* panel = Engine::FindObjectOfType<WinPanel>();
    ASSERT_TRUE(panel && panel->level && panel->scoreText);
    EXPECT_EQ(panel->EarnedStars(), expected);
    EXPECT_EQ(panel->FinalScore(), score);
    EXPECT_NE(panel->scoreText->Text(), "Score " + std::to_string(score));  // still counting up
    EXPECT_EQ(panel->level->Text(), "LEVEL 2");
    // The in-game bar follows the same scores.
    EXPECT_EQ(LitStarsOfTheBar(), expected);
    const StarBar* bar = Engine::FindObjectOfType<StarBar>();
    EXPECT_EQ(bar->maxScore, 100000);

    // The earned stars pop in one after another; the others stay empty slots.
    ASSERT_EQ(panel->stars.size(), 3u);
    auto shownScale = [panel](size_t i) {
        const Engine::GameObject* star = panel->stars[i];
        return star->ActiveSelf() ? star->LocalScale().x : -1.0f;
    };
    EXPECT_NE(shownScale(0), 1.0f);  // still on its way in, 0.3 s after the panel opened
    backend->RunSeconds(0.35);
    EXPECT_NEAR(shownScale(0), 1.0f, 1e-4);
    if (expected == 2) {
        EXPECT_NE(shownScale(1), 1.0f);
    }
    backend->RunSeconds(0.6);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(panel->stars[i]->ActiveSelf(), static_cast<int>(i) < expected) << i;
    }
    EXPECT_EQ(panel->scoreText->Text(), "Score " + std::to_string(score));
    // Fewer than three stars: no burst, no confetti; not a replay: no "New best".
    EXPECT_FALSE(panel->burst->ActiveSelf());
    EXPECT_FALSE(panel->newBest->ActiveSelf());

    // Saved with the progress, and the menu shows the total.
    EXPECT_NE(SavedFile("PlayerData").find("\"Stars\": " + std::to_string(5 + expected)), std::string::npos)
        << SavedFile("PlayerData");
    ASSERT_TRUE(Engine::Ui::ClickButton("Home"));
    ASSERT_TRUE(backend->RunUntil([] { return Engine::FindObjectOfType<MenuPanel>() != nullptr; }, 3));
    backend->Step(2);
    const MenuPanel* menu = Engine::FindObjectOfType<MenuPanel>();
    ASSERT_TRUE(menu->starsText);
    EXPECT_EQ(menu->starsText->Text(), std::to_string(5 + expected));
}

TEST_F(ScreensTest, ACleanWinOfTheFirstShippedLevelEarnsStars) {
    Platform::Resources::ClearOverrides();  // the game's own levels, tutorial included
    Launch(WinAndStay);
    RunToEnd();
    ASSERT_TRUE(HasLine("popup Win")) << lines.str();
    const WinPanel* panel = Engine::FindObjectOfType<WinPanel>();
    ASSERT_TRUE(panel);
    EXPECT_GE(panel->EarnedStars(), 1) << "score " << SceneRun().Info.Score->Value();
    EXPECT_EQ(LitStarsOfTheBar(), panel->EarnedStars());
    EXPECT_EQ(Engine::FindObjectOfType<StarBar>()->maxScore, 45);  // the derived scale: 20, 30, 45
}

TEST_F(ScreensTest, TheLosePanelShowsWhatWasStillToCollect) {
    SaveProgress(2);
    Launch(R"([{"wait": 1.0}, {"button": "Start"}, {"autoTap": 8}, {"wait": 3.5}, {"quit": true}])");
    RunToEnd();
    ASSERT_TRUE(HasLine("popup Lose")) << lines.str();
    const auto& models = *SceneRun().Info.Targets->TargetModels;
    ASSERT_EQ(models.size(), 3u);
    ASSERT_EQ(models[0]->RemainingAmount(), 0) << "the one-tile objective is met on the way";

    const LosePanel* panel = Engine::FindObjectOfType<LosePanel>();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->level->Text(), "LEVEL 3");
    const Engine::GameObject* row = panel->Owner().Find("MissingObjectives");
    ASSERT_TRUE(row);
    std::vector<std::string> shown;
    for (size_t i = 0; i < row->ChildCount(); ++i) {
        const Engine::GameObject* entry = row->Child(i);
        const auto* view = entry->GetComponent<ObjectiveView>();
        if (entry->ActiveSelf() && view && view->amountText) {
            shown.push_back(view->amountText->Text());
        }
    }
    // The met objective is left out; the others show their remaining counts.
    EXPECT_EQ(shown, (std::vector<std::string>{std::to_string(models[1]->RemainingAmount()),
                                               std::to_string(models[2]->RemainingAmount())}));
}

TEST_F(ScreensTest, APickedLevelIsShownByItsIdAndItsWinLeavesTheProgressAlone) {
    SaveProgress(2);  // the player's own level is the third
    Launch(WinAndStay, {"--level-id", "1"});
    ASSERT_TRUE(backend->RunUntil([] { return Engine::FindObjectOfType<InfoView>() != nullptr; }, 2));
    backend->Step(2);
    EXPECT_EQ(Engine::FindObjectOfType<InfoView>()->levelText->Text(), "LV 1");
    EXPECT_EQ(Engine::FindObjectOfType<TargetPreviewPanel>()->levelText->Text(), "LEVEL 1");
    RunToEnd();
    ASSERT_TRUE(HasLine("popup Win")) << lines.str();
    EXPECT_EQ(Engine::FindObjectOfType<WinPanel>()->level->Text(), "LEVEL 1");
    // No report of a level won in order, no save: the progress still names the third level.
    EXPECT_TRUE(analytics.empty());
    EXPECT_FALSE(HasLine("saved PlayerData"));
    EXPECT_NE(SavedFile("PlayerData").find(R"("Level": 2)"), std::string::npos);
    // Next goes on with the row after the picked one, still out of order.
    ASSERT_TRUE(launcher->NextLevel().Chosen());
    EXPECT_EQ(launcher->NextLevel().Chosen()->Id(), 2);
    EXPECT_TRUE(launcher->NextLevel().Chosen()->Picked());
}

TEST_F(ScreensTest, APickedLevelsLossIsNotRememberedAsTheLostLevel) {
    SaveProgress(0);
    Launch(R"([{"wait": 1.0}, {"button": "Start"}, {"autoTap": 8}, {"wait": 3.5}, {"quit": true}])",
           {"--level-id", "3"});
    RunToEnd();
    ASSERT_TRUE(HasLine("popup Lose")) << lines.str();
    EXPECT_FALSE(HasLine("saved PlayerData"));
    EXPECT_NE(SavedFile("PlayerData").find(R"("LostLevel": -10)"), std::string::npos);
}

TEST_F(ScreensTest, TheDevelopersPickerTakesTypingAtOnceAndConfirmsTheLevel) {
    Launch(R"([{"wait": 600}])", {"--scene", "menu"});
    backend->Step(3);
    const MenuPanel* menu = Engine::FindObjectOfType<MenuPanel>();
    const CheatPanel* picker = Engine::FindObjectOfType<CheatPanel>(true);
    ASSERT_TRUE(menu && picker && picker->confirmation);
    EXPECT_EQ(menu->levelText->Text(), "LEVEL 1");

    // F1, then the digits and Return: no click on the field first.
    backend->PressKey(Engine::Key::F1);
    backend->Step(1);
    backend->TypeText("3");
    backend->Step(1);
    backend->PressKey(Engine::Key::Return);
    backend->Step(1);
    EXPECT_EQ(picker->confirmation->Text(), "Play starts level 3");
    EXPECT_EQ(menu->levelText->Text(), "LEVEL 3");
    EXPECT_TRUE(log.Sink().Contains(Platform::LogLevel::Info, "Selected lvl id = 3"));

    // An id that names no level: the random level Play will start is named. (The field still
    // holds the 3, and takes more digits once it is focused again.)
    picker->input->Focus();
    backend->TypeText("7");
    backend->Step(1);
    backend->PressKey(Engine::Key::Return);
    backend->Step(1);
    ASSERT_TRUE(launcher->NextLevel().Chosen());
    EXPECT_EQ(picker->confirmation->Text(),
              "No level 37: Play starts level " + std::to_string(launcher->NextLevel().Chosen()->Id()));

    // Escape leaves the field without picking anything.
    const Level* before = launcher->NextLevel().Chosen().get();
    picker->input->Focus();
    backend->TypeText("1");
    backend->Step(1);
    backend->PressKey(Engine::Key::Escape);
    backend->Step(1);
    EXPECT_FALSE(picker->Owner().ActiveInHierarchy());
    EXPECT_EQ(launcher->NextLevel().Chosen().get(), before);
    EXPECT_FALSE(log.Sink().Contains(Platform::LogLevel::Info, "Selected lvl id = 371"));

    // Shown again, the field starts empty; Play starts the level picked, shown by its id.
    backend->PressKey(Engine::Key::F1);
    backend->Step(1);
    backend->TypeText("2");
    backend->Step(1);
    backend->PressKey(Engine::Key::Return);
    backend->Step(1);
    ASSERT_TRUE(Engine::Ui::ClickButton("Play"));
    ASSERT_TRUE(backend->RunUntil([] { return Engine::FindObjectOfType<InfoView>() != nullptr; }, 3));
    backend->Step(2);
    EXPECT_EQ(Engine::FindObjectOfType<InfoView>()->levelText->Text(), "LV 2");
    EXPECT_EQ(Engine::FindObjectOfType<TargetPreviewPanel>()->levelText->Text(), "LEVEL 2");
}

TEST_F(ScreensTest, EscapeOpensAndClosesThePauseDialogButLeavesTheEndPanels) {
    SaveProgress(1);
    Launch(R"([{"wait": 1.0}, {"button": "Start"}, {"wait": 1.0}, {"key": "Escape"}, {"wait": 0.5},
               {"key": "Escape"}, {"wait": 0.5}, {"autoTap": 30}, {"wait": 2.0}, {"key": "Escape"},
               {"wait": 0.5}, {"quit": true}])");
    RunToEnd();
    EXPECT_TRUE(LinesInOrder({"state Started", "state Paused", "popup Pause", "state Started", "popup Win"}));
    // The win panel is still up after the last Escape.
    EXPECT_TRUE(Engine::FindObjectOfType<WinPanel>());
    EXPECT_EQ(SceneRun().Info.GameState->Value(), GameStates::Paused);
}

TEST_F(ScreensTest, EscapeClosesThePickerFirstThenTheSettings) {
    Launch(R"([{"wait": 600}])", {"--scene", "menu"});
    backend->Step(3);
    ASSERT_TRUE(Engine::Ui::ClickButton("Settings"));
    backend->Step(1);
    backend->PressKey(Engine::Key::F1);
    backend->Step(1);
    const CheatPanel* picker = Engine::FindObjectOfType<CheatPanel>(true);
    const auto* settings = Engine::FindObjectOfType<LocalSettingsPanel>(true);
    ASSERT_TRUE(picker && settings);
    ASSERT_TRUE(picker->Owner().ActiveInHierarchy());
    ASSERT_TRUE(settings->Owner().ActiveInHierarchy());
    backend->PressKey(Engine::Key::Escape);
    backend->Step(1);
    EXPECT_FALSE(picker->Owner().ActiveInHierarchy());
    EXPECT_TRUE(settings->Owner().ActiveInHierarchy());
    backend->PressKey(Engine::Key::Escape);
    backend->Step(1);
    EXPECT_FALSE(settings->Owner().ActiveInHierarchy());
}

TEST_F(ScreensTest, AToggleThatIsOffLooksOff) {
    Launch(R"([{"wait": 600}])", {"--scene", "menu"});
    backend->Step(3);
    ASSERT_TRUE(Engine::Ui::ClickButton("Settings"));
    backend->Step(2);
    ToggleButton* music = nullptr;
    for (ToggleButton* toggle : Engine::FindObjectsOfType<ToggleButton>()) {
        if (toggle->Owner().Name() == "Music") {
            music = toggle;
        }
    }
    ASSERT_TRUE(music && music->caption && music->background);
    EXPECT_EQ(music->caption->Text(), "Music on");
    EXPECT_EQ(music->background->Sprite(), music->onSprite);

    ASSERT_TRUE(Engine::Ui::ClickButton("Music"));
    backend->Step(1);
    EXPECT_FALSE(music->IsOn());
    EXPECT_EQ(music->caption->Text(), "Music off");
    EXPECT_EQ(music->caption->Tint(), music->offCaptionColor);
    EXPECT_EQ(music->background->Sprite(), music->offSprite);
    EXPECT_NE(music->offSprite, music->onSprite);
    EXPECT_TRUE(music->offIcon->ActiveSelf());

    // Saved off, shown off when the panel opens in the next run.
    Restart();
    UseLevels(Levels);
    Launch(R"([{"wait": 600}])", {"--scene", "menu"});
    backend->Step(3);
    ASSERT_TRUE(Engine::Ui::ClickButton("Settings"));
    backend->Step(2);
    for (ToggleButton* toggle : Engine::FindObjectsOfType<ToggleButton>()) {
        if (toggle->Owner().Name() == "Music") {
            EXPECT_EQ(toggle->caption->Text(), "Music off");
            EXPECT_EQ(toggle->background->Sprite(), toggle->offSprite);
        }
    }
}

TEST_F(ScreensTest, OnAPhoneHeldSidewaysTheHudIsAColumnBesideTheBoardSizedForAFingerAndTheEye) {
    // Phones at device scale 3: upright, then sideways (844 x 390, 667 x 375), then upright again.
    ASSERT_NO_FATAL_FAILURE(PlayLevelThreeUprightOnAPhone());
    const HudPlacement* hud = Engine::FindObjectOfType<HudPlacement>();
    ASSERT_TRUE(hud && hud->bar && hud->objectives);
    const auto* canvas = hud->Owner().GetComponent<Engine::Canvas>();
    ASSERT_TRUE(canvas);
    // Every rectangle and text size of the HUD and its objectives, in canvas pixels.
    auto figures = [hud] {
        std::vector<float> out;
        std::vector<const Engine::GameObject*> open{&hud->Owner()};
        while (!open.empty()) {
            const Engine::GameObject* object = open.back();
            open.pop_back();
            if (const auto* rect = object->GetComponent<Engine::RectTransform>();
                rect && object->ActiveInHierarchy()) {
                const Engine::Rect area = rect->CanvasRect();
                out.insert(out.end(), {area.x, area.y, area.width, area.height});
            }
            if (const auto* label = object->GetComponent<Engine::Label>()) {
                out.push_back(label->FontSize);
            }
            for (size_t i = 0; i < object->ChildCount(); ++i) {
                open.push_back(object->Child(i));
            }
        }
        return out;
    };
    const std::vector<float> upright = figures();
    EXPECT_FALSE(hud->Wide());

    for (const Engine::PixelSize screen : {Engine::PixelSize{2532, 1170}, Engine::PixelSize{2001, 1125}}) {
        SCOPED_TRACE(std::to_string(screen.width) + " x " + std::to_string(screen.height));
        backend->SetScreenSize(screen);
        backend->Step(3);
        ASSERT_TRUE(hud->Wide());
        const Engine::Camera* camera = Engine::Camera::Main();
        const float tile = SceneRun().Geometry.TileSize();
        const Platform::Vec3 corner = SceneRun().Geometry.GetTilePosition(0, 0);
        const float boardLeft = camera->WorldToScreenPoint({corner.x - tile * 0.5f, corner.y, 0}).x;
        // The column and the objectives in it stand left of the board, inside the screen.
        for (const Engine::RectTransform* rect : {hud->bar, hud->objectives}) {
            const Engine::Rect area = rect->CanvasRect();
            const Platform::Vec2 topLeft = canvas->CanvasToScreen({area.x, area.y});
            const Platform::Vec2 bottomRight =
                canvas->CanvasToScreen({area.x + area.width, area.y + area.height});
            EXPECT_GE(topLeft.x, 0) << rect->Owner().Name();
            EXPECT_GE(topLeft.y, 0) << rect->Owner().Name();
            EXPECT_LT(bottomRight.x, boardLeft) << rect->Owner().Name();
            EXPECT_LE(bottomRight.y, static_cast<float>(screen.height)) << rect->Owner().Name();
        }
        // A finger's 44 CSS px for every button, 12 CSS px for every text shown.
        const std::vector<Engine::ReachableButton> buttons = Engine::Ui::ReachableButtons();
        ASSERT_FALSE(buttons.empty());
        for (const Engine::ReachableButton& button : buttons) {
            EXPECT_GE(std::min(button.Area.width, button.Area.height), 44 * 3) << button.Name;
        }
        const float scale = canvas->ViewFor(screen).Scale;
        for (const Engine::Label* label : Engine::FindObjectsOfType<Engine::Label>()) {
            if (!label->Text().empty() && label->Owner().GetComponentInParent<HudPlacement>() == hud) {
                EXPECT_GE(label->FontSize * scale, 12 * 3) << label->Text();
            }
        }
        for (const auto& model : *SceneRun().Info.Targets->TargetModels) {
            const auto* entry = dynamic_cast<ObjectiveView*>(model->View);
            ASSERT_TRUE(entry && entry->amountText);
            EXPECT_GE(entry->amountText->FontSize * scale, 12 * 3);
            EXPECT_LT(canvas
                          ->CanvasToScreen(
                              {entry->Owner().GetComponent<Engine::RectTransform>()->CanvasRect().x, 0})
                          .x,
                      boardLeft);
        }
    }
    // Upright again, the HUD is where it was built.
    backend->SetScreenSize({1170, 2532});
    backend->Step(3);
    EXPECT_FALSE(hud->Wide());
    EXPECT_EQ(figures(), upright);
}

// Turned sideways the panels take their wide places (the pause dialog in two columns, its buttons a
// finger high at 375 CSS px); turned upright again every piece of every canvas is where it was built.
TEST_F(ScreensTest, TurnedSidewaysAndBackThePanelsAreWhereTheyWereBuilt) {
    ASSERT_NO_FATAL_FAILURE(PlayLevelThreeUprightOnAPhone());
    // Every element's place, size and scale and every text's size, shown or not.
    auto figures = [] {
        std::vector<float> out;
        for (const Engine::RectTransform* rect : Engine::FindObjectsOfType<Engine::RectTransform>(true)) {
            const Platform::Vec3 scale = rect->Owner().LocalScale();
            out.insert(out.end(), {rect->AnchorMin.x, rect->AnchorMin.y, rect->AnchorMax.x, rect->AnchorMax.y,
                                   rect->AnchoredPosition.x, rect->AnchoredPosition.y, rect->SizeDelta.x,
                                   rect->SizeDelta.y, scale.x, scale.y});
            if (const auto* label = rect->Owner().GetComponent<Engine::Label>()) {
                out.push_back(label->FontSize);
            }
        }
        return out;
    };
    const std::vector<float> upright = figures();
    const Engine::GameObject* pause = nullptr;
    for (const Engine::RectTransform* rect : Engine::FindObjectsOfType<Engine::RectTransform>(true)) {
        pause = rect->Owner().Name() == "PauseDialog" ? &rect->Owner() : pause;
    }
    ASSERT_TRUE(pause);

    backend->SetScreenSize({2001, 1125});  // 667 x 375 at scale 3
    backend->Step(3);
    EXPECT_NE(figures(), upright);
    const Engine::GameObject* music = pause->Find("Music");
    const Engine::GameObject* home = pause->Find("Home");
    ASSERT_TRUE(music && home);
    const Engine::Rect musicArea = music->GetComponent<Engine::RectTransform>()->CanvasRect();
    const Engine::Rect homeArea = home->GetComponent<Engine::RectTransform>()->CanvasRect();
    EXPECT_GT(musicArea.x, homeArea.x + homeArea.width) << "two columns";
    const Engine::Rect panel = pause->GetComponent<Engine::RectTransform>()->CanvasRect();
    EXPECT_GE(panel.y, 0);
    EXPECT_LE(panel.y + panel.height, 1920);
    EXPECT_GE(std::min(musicArea.height, homeArea.height) * 375.0f / 1920.0f, 44);

    backend->SetScreenSize({1170, 2532});
    backend->Step(3);
    EXPECT_EQ(figures(), upright);
}

// Where the logo is on the screen (x, y, width, height in screen pixels) under the canvas of this name,
// when it is shown there.
std::optional<Engine::Rect> LogoOnScreen(const std::string& canvasName) {
    for (const Engine::RectTransform* rect : Engine::FindObjectsOfType<Engine::RectTransform>()) {
        const Engine::Canvas* canvas = rect->Owner().GetComponentInParent<Engine::Canvas>();
        if (rect->Owner().Name() != "Logo" || !canvas || canvas->Owner().Name() != canvasName) {
            continue;
        }
        const Engine::Rect area = rect->CanvasRect();
        const Platform::Vec2 topLeft = canvas->CanvasToScreen({area.x, area.y});
        const Platform::Vec2 bottomRight =
            canvas->CanvasToScreen({area.x + area.width, area.y + area.height});
        return Engine::Rect{topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
    }
    return std::nullopt;
}

TEST_F(ScreensTest, StartedSidewaysTheMenusLogoSettlesFromWhereTheLoadingScreenShowedIt) {
    backend->SetScreenSize({2532, 1170});  // 844 x 390 at scale 3
    Launch(R"([{"wait": 600}])", {"--scene", "loading"});
    std::optional<Engine::Rect> loading;
    std::optional<Engine::Rect> menu;
    for (int frame = 0; frame < 600 && !menu; ++frame) {
        backend->Step(1);
        menu = LogoOnScreen("Menu");
        if (const std::optional<Engine::Rect> shown = LogoOnScreen("Loading"); shown && !menu) {
            loading = shown;
        }
    }
    ASSERT_TRUE(loading && menu) << "the loading screen, then the menu";
    // Sideways the loading screen shows it at the top of the menu's right column.
    EXPECT_GT(loading->x, 2532.0f / 2);
    EXPECT_LT(loading->y, 1170.0f / 3);
    const float tolerance = loading->width * 0.01f;
    EXPECT_NEAR(menu->x, loading->x, tolerance);
    EXPECT_NEAR(menu->y, loading->y, tolerance);
    EXPECT_NEAR(menu->width, loading->width, tolerance);
    EXPECT_NEAR(menu->height, loading->height, tolerance);
}

TEST_F(ScreensTest, TheTutorialsDimCoversALandscapeWindow) {
    backend->SetScreenSize({1920, 1080});
    Launch(R"([{"wait": 1.0}, {"button": "Start"}, {"wait": 600}])");
    ASSERT_TRUE(
        backend->RunUntil([] { return SceneRun().Info.GameState->Value() == GameStates::Tutorial; }, 5));
    backend->Step(2);
    const Engine::SpriteRenderer* dim = nullptr;
    for (const Engine::SpriteRenderer* sprite : Engine::FindObjectsOfType<Engine::SpriteRenderer>()) {
        dim = sprite->Owner().Name() == "TutorialFader" ? sprite : dim;
    }
    const Engine::Camera* camera = Engine::Camera::Main();
    ASSERT_TRUE(dim && camera) << "the dim is shown";
    const float viewHeight = 2 * camera->OrthographicSize;
    EXPECT_GE(dim->Size().x, viewHeight * 1920.0f / 1080.0f);
    EXPECT_GE(dim->Size().y, viewHeight);
    EXPECT_LT(dim->Size().x, viewHeight * 1920.0f / 1080.0f * 1.1f);  // not far beyond it
}

TEST_F(ScreensTest, TheMenusBackgroundCoversTheWholeWindowInTheCanvasShape) {
    // A phone taller than the canvas, then the window turned to landscape while the menu shows.
    backend->SetScreenSize({1170, 2532});
    Launch(R"([{"wait": 600}])", {"--scene", "menu"});
    backend->Step(3);
    Engine::GameObject* background = nullptr;
    for (Engine::Canvas* canvas : Engine::FindObjectsOfType<Engine::Canvas>()) {
        background = canvas->Owner().Name() == "Menu" ? canvas->Owner().Find("Background") : background;
    }
    ASSERT_NE(background, nullptr);
    for (const Engine::PixelSize screen : {Engine::PixelSize{1170, 2532}, Engine::PixelSize{1920, 1080}}) {
        backend->SetScreenSize(screen);
        backend->Step(1);
        const auto* canvas = background->GetComponentInParent<Engine::Canvas>();
        const Platform::Vec2 topLeft = canvas->ScreenToCanvas({0, 0});
        const Platform::Vec2 bottomRight =
            canvas->ScreenToCanvas({static_cast<float>(screen.width), static_cast<float>(screen.height)});
        const Engine::Rect area = background->GetComponent<Engine::RectTransform>()->CanvasRect();
        EXPECT_LE(area.x, topLeft.x + 0.5f) << screen.width << " x " << screen.height;
        EXPECT_LE(area.y, topLeft.y + 0.5f);
        EXPECT_GE(area.x + area.width, bottomRight.x - 0.5f);
        EXPECT_GE(area.y + area.height, bottomRight.y - 0.5f);
        EXPECT_NEAR(area.width / area.height, 1080.0f / 1920.0f, 0.001f) << "cropped, not distorted";
    }
}

// The names of the buttons a player can press now, in reading order.
std::vector<std::string> ReachableNames() {
    std::vector<std::string> names;
    for (const Engine::ReachableButton& button : Engine::Ui::ReachableButtons()) {
        names.push_back(button.Name);
    }
    return names;
}

Engine::ObjectId ReachableNamed(const std::string& name) {
    for (const Engine::ReachableButton& button : Engine::Ui::ReachableButtons()) {
        if (button.Name == name) {
            return button.Object;
        }
    }
    return 0;
}

// Each scene plays its own state: the win panel leaves its game paused, yet the menu after it and
// the next game start from their own.
TEST_F(ScreensTest, TheMenuAndTheNextGameAfterAPausedGameStartFromTheirOwnState) {
    SaveProgress(1);
    Launch(WinAndStay);
    RunToEnd();
    ASSERT_TRUE(HasLine("popup Win")) << lines.str();
    const Starter* first = Engine::FindObjectOfType<Starter>();
    ASSERT_TRUE(first && first->Session());
    EXPECT_EQ(first->Session()->State(), GameStates::Paused);

    ASSERT_TRUE(Engine::Ui::ClickButton("Home"));
    ASSERT_TRUE(backend->RunUntil([] { return Engine::FindObjectOfType<MenuPanel>() != nullptr; }, 3));
    backend->Step(2);
    const FaderHolder* menuFader = Engine::FindObjectOfType<FaderHolder>();
    ASSERT_TRUE(menuFader && menuFader->fader);
    EXPECT_FALSE(menuFader->fader->ActiveSelf());
    const std::vector<std::string> menu = ReachableNames();
    EXPECT_EQ(std::count(menu.begin(), menu.end(), "Play"), 1);

    ASSERT_TRUE(Engine::Ui::ClickButton("Play"));
    ASSERT_TRUE(
        backend->RunUntil([] { return Engine::FindObjectOfType<TargetPreviewPanel>() != nullptr; }, 3));
    backend->Step(2);
    const Starter* second = Engine::FindObjectOfType<Starter>();
    ASSERT_TRUE(second && second->Session() && second->Session()->IsBuilt());
    EXPECT_EQ(second->Session()->State(), GameStates::Preparing);
    EXPECT_EQ(second->Session()->Score(), 0);
    EXPECT_EQ(second->Session()->Moves(), second->Session()->PlayedLevel()->Moves());
    const FaderHolder* gameFader = Engine::FindObjectOfType<FaderHolder>();
    ASSERT_TRUE(gameFader && gameFader->fader);
    EXPECT_FALSE(gameFader->fader->ActiveSelf());
    // Its pause dialog pauses and resumes this run.
    ASSERT_TRUE(Engine::Ui::ClickButton("Start"));
    ASSERT_TRUE(backend->RunUntil([&] { return second->Session()->State() == GameStates::Started; }, 3));
    ASSERT_TRUE(Engine::Ui::ClickButton("Pause"));
    backend->Step(2);
    EXPECT_EQ(second->Session()->State(), GameStates::Paused);
    EXPECT_TRUE(gameFader->fader->ActiveSelf());
}

TEST_F(ScreensTest, TheButtonsAPlayerCanPressNowAreOfferedByNameAndPressedById) {
    // A phone with a notch, so the buttons' screen rectangles are those of the grown canvas.
    backend->SetScreenSize({1170, 2532});
    backend->SetSafeInsets({141, 0, 102, 0});
    Launch(R"([{"wait": 600}])", {"--scene", "menu"});
    backend->Step(3);
    // The daily challenge over the map's corner, the level map's plates by their level and state, top
    // to bottom, then the menu's buttons.
    EXPECT_EQ(ReachableNames(), (std::vector<std::string>{"Daily challenge", "Level 3, locked",
                                                          "Level 2, locked", "Level 1", "Play", "Settings"}));
    for (const Engine::ReachableButton& button : Engine::Ui::ReachableButtons()) {
        EXPECT_GT(button.Area.width, 120) << button.Name;
        EXPECT_GE(button.Area.y, 141) << button.Name;
        EXPECT_LE(button.Area.y + button.Area.height, 2532 - 102) << button.Name;
    }
    // The settings panel covers the menu behind its fader: only its own buttons are offered.
    ASSERT_TRUE(Engine::Ui::ClickReachable(ReachableNamed("Settings")));
    backend->Step(30);
    const std::vector<std::string> settings = ReachableNames();
    EXPECT_EQ(std::count(settings.begin(), settings.end(), "Play"), 0);
    for (const char* name : {"Music on", "Sound on", "Hints on", "Done"}) {
        EXPECT_EQ(std::count(settings.begin(), settings.end(), name), 1) << name;
    }
    // A press on a button that is no longer reachable does nothing.
    EXPECT_FALSE(Engine::Ui::ClickReachable(0));
    ASSERT_TRUE(Engine::Ui::ClickReachable(ReachableNamed("Music on")));
    backend->Step(2);
    EXPECT_EQ(ReachableNamed("Music on"), 0u);
    EXPECT_NE(ReachableNamed("Music off"), 0u);
}

TEST_F(ScreensTest, TheGameSaysTheMovesLeftWhatIsStillToCollectAndTheEnd) {
    SaveProgress(1, 5);
    Launch(R"([{"wait": 1.0}, {"button": "Start"}, {"autoTap": 30}, {"wait": 0.3}, {"quit": true}])");
    RunToEnd();
    ASSERT_TRUE(HasLine("popup Win")) << lines.str();
    const std::vector<std::string>& said = backend->Announced();
    ASSERT_GE(said.size(), 3u);
    EXPECT_NE(said.front().find("moves left. To collect: "), std::string::npos) << said.front();
    EXPECT_EQ(said.back(), "Level complete. Well done!");
    EXPECT_NE(said[said.size() - 2].find("move"), std::string::npos) << said[said.size() - 2];
}

TEST_F(ScreensTest, AFailedSaveTellsThePlayerOnceAndTheGameGoesOn) {
    SaveProgress(1);
    // The data directory turns unusable: its place is taken by a plain file.
    Launch(R"([{"wait": 1.0}, {"button": "Start"}, {"autoTap": 30}, {"wait": 1.0}, {"quit": true}])");
    std::filesystem::remove_all(dataDir / "blocked");
    ASSERT_TRUE(Platform::FileStore::WriteAtomic(dataDir / "blocked", "not a directory"));
    Platform::FileStore::SetDataDirectory(dataDir / "blocked" / "data");
    RunToEnd();
    ASSERT_TRUE(HasLine("popup Win")) << lines.str();
    EXPECT_FALSE(HasLine("saved PlayerData"));
    int failures = 0;
    for (const auto& line : log.Sink().Lines()) {
        failures +=
            line.Level == Platform::LogLevel::Error && line.Text.rfind("Saving PlayerData failed", 0) == 0;
    }
    EXPECT_EQ(failures, 1);
    const SaveFailureNotice* notice = SaveFailureNotice::Instance();
    ASSERT_TRUE(notice && notice->banner);
    EXPECT_TRUE(notice->Told());
    EXPECT_TRUE(notice->banner->ActiveSelf());
    // The advance holds in memory for the rest of the run.
    EXPECT_EQ(Settings::Player().Level(), 2);

    // The banner goes after a few seconds, and a second failure does not bring it back.
    backend->RunSeconds(notice->showSeconds + 1);
    EXPECT_FALSE(notice->banner->ActiveSelf());
    SaveFile::SaveFailed.Invoke("LocalSettingsData");
    backend->Step(2);
    EXPECT_FALSE(notice->banner->ActiveSelf());
}

}  // namespace

namespace {

// A level that cannot be won in its moves but whose star scores any play passes.
const char* LostWithStars = R"({
    "Levels": [
        {"Lvl": 1, "Pack": "Colors", "Rows": 6, "Columns": 6, "GridShape": 0, "TilesAmount": 3, "Moves": 30,
         "TargetType": "Huge", "SpawnDistribution": "Even"},
        {"Lvl": 2, "Pack": "Colors", "Rows": 6, "Columns": 6, "GridShape": 0, "TilesAmount": 3, "Moves": 6,
         "TargetType": "Huge", "SpawnDistribution": "Even", "StarScores": [2, 4, 6]}
    ],
    "Targets": [{"Name": "Huge", "Tile01": 500, "Tile02": 500, "Tile03": 0, "Tile04": 0, "Tile05": 0, "Tile06": 0}],
    "TileDistribution": [{"Name": "Even", "Tile01": 10, "Tile02": 10, "Tile03": 10, "Tile04": 10, "Tile05": 10, "Tile06": 10}]
})";

}  // namespace

TEST_F(ScreensTest, TheStarBarLightsTheStarsTheScoreReachesAndPutsThemOutWhenTheLevelIsLost) {
    UseLevels(LostWithStars);
    SaveProgress(1);
    Launch(R"([{"wait": 1.0}, {"button": "Start"}, {"autoTap": 6}, {"wait": 4.0}, {"quit": true}])");
    // During play each star lights as the score reaches its score, not before.
    ASSERT_TRUE(
        backend->RunUntil([] { return SceneRun().Info.Score && SceneRun().Info.Score->Value() >= 2; }, 20));
    const StarBar* bar = Engine::FindObjectOfType<StarBar>();
    ASSERT_TRUE(bar);
    const StarRating rating({2, 4, 6});
    EXPECT_EQ(bar->LitStars(), rating.Stars(SceneRun().Info.Score->Value()));
    ASSERT_TRUE(backend->RunUntil([] { return LitStarsOfTheBar() == 3; }, 20));
    EXPECT_GE(SceneRun().Info.Score->Value(), 6);
    RunToEnd();
    ASSERT_TRUE(HasLine("popup Lose")) << lines.str();
    // The lose panel gives no stars, and the bar does not promise any.
    EXPECT_EQ(LitStarsOfTheBar(), 0);
    // Further score after the loss lights nothing again.
    SceneRun().Info.Score->SetValue(SceneRun().Info.Score->Value() + 10);
    EXPECT_EQ(LitStarsOfTheBar(), 0);
}

TEST_F(ScreensTest, ThePauseDialogsVibrationSwitchIsSaved) {
    SaveProgress(1);
    Launch(R"([{"wait": 1.0}, {"button": "Start"}, {"wait": 0.5}, {"button": "Pause"}, {"wait": 0.3},
               {"button": "Vibration"}, {"wait": 0.3}, {"quit": true}])");
    RunToEnd();
    ASSERT_TRUE(HasLine("popup Pause")) << lines.str();
    EXPECT_NE(SavedFile("LocalSettingsData").find(R"("Vibration": false)"), std::string::npos)
        << SavedFile("LocalSettingsData");
}

TEST_F(ScreensTest, ThePauseDialogsSoundSwitchMutesEveryEffectAndIsSaved) {
    SaveProgress(1);
    Launch(R"([{"wait": 1.0}, {"button": "Start"}, {"wait": 0.5}, {"button": "Pause"}, {"wait": 0.3},
               {"button": "Sound"}, {"wait": 0.3}, {"quit": true}])");
    RunToEnd();
    ASSERT_TRUE(HasLine("popup Pause")) << lines.str();
    EXPECT_NE(SavedFile("LocalSettingsData").find(R"("SoundsMute": true)"), std::string::npos)
        << SavedFile("LocalSettingsData");
    const AudioEventHandler* handler = AudioEventHandler::Instance();
    ASSERT_TRUE(handler && handler->soundPlayer);
    // Every effect has a clip of its own and plays on the effects player, which the switch muted.
    backend->ClearAudioRequests();
    std::set<std::string> clips;
    for (std::int32_t value = 0; value < SoundEventCount; ++value) {
        const auto event = static_cast<SoundEvent>(value);
        if (event == SoundEvent::MatchRising) {
            continue;  // the rising sound's clips are a list of their own
        }
        SCOPED_TRACE(ToString(event));
        AudioPlayer::Game().PlaySound(event);
        ASSERT_FALSE(backend->AudioRequests().empty());
        const auto& request = backend->AudioRequests().back();
        EXPECT_EQ(request.Type, Engine::HeadlessBackend::AudioRequest::Kind::PlayOneShot);
        EXPECT_EQ(request.Source, handler->soundPlayer->Handle());
        EXPECT_TRUE(request.Muted);
        clips.insert(request.Clip);
    }
    EXPECT_EQ(clips.size(), static_cast<size_t>(SoundEventCount - 1));
    // The rising notes have their own player; the switch silences them too, mid-level.
    auto* rising = Engine::FindObjectOfType<RisingSound>();
    ASSERT_TRUE(rising);
    rising->Play();
    ASSERT_FALSE(backend->AudioRequests().empty());
    EXPECT_EQ(backend->AudioRequests().back().Clip.rfind("sounds/rise", 0), 0u);
    EXPECT_FLOAT_EQ(backend->AudioRequests().back().Volume, 0.0f);
    EXPECT_EQ(log.Sink().Count("No data for"), 0u) << "every effect is in the sound database";
}
