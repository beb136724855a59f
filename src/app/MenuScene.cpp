#include "app/MenuScene.h"

#include <memory>

#include "app/Art.h"
#include "app/CheatPanel.h"
#include "app/DailyChallenge.h"
#include "app/DeveloperOverlay.h"
#include "app/EndPanel.h"
#include "app/GuestLevel.h"
#include "app/LevelMap.h"
#include "app/LevelPreviewPanel.h"
#include "app/MenuPanel.h"
#include "app/SaveNotice.h"
#include "app/SceneLoader.h"
#include "app/UiFactory.h"
#include "game/screens/FaderHolder.h"
#include "game/screens/LocalSettingsPanel.h"
#include "game/screens/LosePanel.h"
#include "game/screens/PauseDialog.h"
#include "game/screens/PopupHandler.h"
#include "game/screens/PopupKeys.h"
#include "game/screens/ToggleButton.h"
#include "game/screens/WideLayout.h"
#include "game/screens/WinPanel.h"
#include "logic/core/GameStates.h"
#include "logic/core/LevelSelector.h"
#include "platform/engine/Camera.h"
#include "platform/engine/InputField.h"
#include "platform/engine/Tweens.h"
#include "platform/services/Events.h"

namespace MenuScene {

namespace {

using Engine::GameObject;

const Platform::Color Ink{0.18f, 0.13f, 0.27f, 1};

// The level map's window (reference pixels from the canvas's centre) and where the logo and the name
// settle above it, coming from where the loading screen showed them.
constexpr Platform::Vec2 MapPosition{0, 0};
constexpr Platform::Vec2 MapSize{1080, 1460};
constexpr Platform::Vec2 LogoHome{-330, 845};
constexpr float LogoScale = 0.42f;
constexpr Platform::Vec2 NameHome{110, 845};
constexpr float NameScale = 0.62f;
constexpr double SettleSeconds = 0.45;
// Sideways (from a canvas this wide: a phone held so, a wide window) the map stands at the left at the
// full height, grown so that a level is a finger wide (1920 canvas pixels are 375-390 CSS px there),
// and the name, the level, Play, Settings and the daily challenge stand at the right, grown as well.
using UiFactory::WideMenuFrom;
constexpr float WideMapScale = 1.65f;
constexpr Platform::Vec2 WideMapPosition{-830, 0};
constexpr Platform::Vec2 WideMapSize{1080, 1150};
constexpr float WideColumn = UiFactory::WideMenuColumn;
constexpr float WideGrowth = 1.65f;
// The popups take their wide arrangement from a narrower canvas: they fit on it.
constexpr float WidePopupsFrom = 2400;

// Moves an element's anchored position and scale to these over the given time.
void Settle(Engine::GameObject& object, Platform::Vec2 to, float scale) {
    auto* rect = object.GetComponent<Engine::RectTransform>();
    const Platform::Vec2 from = rect->AnchoredPosition;
    Engine::Tweens::Float(0, 1, SettleSeconds,
                          [rect, from, to](float t) { rect->AnchoredPosition = from + (to - from) * t; })
        .SetEase(Engine::Ease::InOutCubic)
        .SetLink(object);
    Engine::Tweens::Scale(object, scale, SettleSeconds).SetEase(Engine::Ease::InOutCubic).SetLink(object);
}

// A modal panel over the menu's fader: its picture and title; the caller adds the rest.
Engine::GameObject* MenuPopup(const std::string& name, Engine::GameObject* popups, Platform::Vec2 size,
                              const std::string& title) {
    GameObject* panel = UiFactory::Element(name, popups, {0.5f, 0.5f}, {0, 0}, size);
    UiFactory::AddPanelImage(panel, Platform::Color::White(), true);
    UiFactory::AddLabel(UiFactory::Element("Title", panel, {0.5f, 1}, {0, -110}, {820, 110}), title, 84, Ink);
    return panel;
}

}  // namespace

void Build(Engine::Scene&, LevelSelector& next) {
    // The menu's own game state, which its panels pause and resume (the game scene's belongs to its
    // run); it starts fresh with every menu, so nothing paused in a game shows the fader over Play.
    const auto menuState = std::make_shared<ObservableValue<GameStates>>(GameStates::Preparing);

    auto* camera = GameObject::Create("Main Camera")->AddComponent<Engine::Camera>();
    camera->Background = {0.86f, 0.89f, 0.93f, 1};
    auto* loader = GameObject::Create("SceneLoader")->AddComponent<SceneLoader>();
    SaveNotice::Ensure();

    GameObject* canvas = UiFactory::Canvas("Menu", 0);
    UiFactory::AddScreenBackground(canvas, Art::Background);
    // The logo and the name start where the loading screen showed them, then settle at the top above
    // the level map.
    GameObject* heading = UiFactory::AddHeading(canvas);
    if (GameObject* logo = heading->Find("Logo")) {
        Settle(*logo, LogoHome, LogoScale);
    }
    if (GameObject* name = heading->Find("Title")) {
        Settle(*name, NameHome, NameScale);
    }
    GameObject* mapWindow = UiFactory::Element("Map", canvas, {0.5f, 0.5f}, MapPosition, MapSize);
    auto* map = mapWindow->AddComponent<LevelMap>(next.Levels());
    map->viewport = mapWindow;
    auto* menu = canvas->AddComponent<MenuPanel>(next);
    menu->sceneLoader = loader;
    menu->levelText = UiFactory::AddLabel(
        UiFactory::Element("Level", canvas, {0.5f, 0}, {-170, 245}, {560, 80}), "LEVEL 1", 60, Ink);
    // The stars earned so far: a star and the total.
    GameObject* stars = UiFactory::Element("Stars", canvas, {0.5f, 0}, {330, 245}, {400, 90});
    // The count starts a gap to the right of the star, so even a three-digit total keeps clear of it.
    UiFactory::AddImage(UiFactory::Element("StarIcon", stars, {0.5f, 0.5f}, {-70, 0}, {84, 84}), Art::Star);
    menu->starsText =
        UiFactory::AddLabel(UiFactory::Element("StarTotal", stars, {0.5f, 0.5f}, {104, 0}, {220, 90}), "0",
                            72, Ink, Engine::TextAlign::Left);
    menu->playButton = UiFactory::AddButton<CustomButton>("Play", canvas, {0.5f, 0}, {-170, 115}, {560, 170},
                                                          Art::ButtonWide, "Play", 88);
    menu->settingsButton = UiFactory::AddButton<CustomButton>("Settings", canvas, {0.5f, 0}, {330, 115},
                                                              {340, 150}, Art::Button, "Settings", 56);
    DailyChallenge::AddToMenu(canvas);
    // A level link the game was opened with, and the notice of one that could not be played.
    GuestLevel::AddToMenu(canvas);

    // The settings popup over a fader.
    GameObject* popups = UiFactory::Canvas("MenuPopups", 10);
    GameObject* fader = UiFactory::ScreenCover("PopupFader", popups);
    UiFactory::AddImage(fader, "", Platform::Color{0, 0, 0, 0.6f}, true);
    fader->SetActive(false);
    auto* faderHolder = popups->AddComponent<FaderHolder>();
    faderHolder->fader = fader;
    faderHolder->gameState = menuState;
    GameObject* panelObject = UiFactory::Element("SettingsPanel", popups, {0.5f, 0.5f}, {0, 0}, {900, 1420});
    UiFactory::AddPanelImage(panelObject, Platform::Color::White(), true);
    UiFactory::AddLabel(UiFactory::Element("Title", panelObject, {0.5f, 1}, {0, -110}, {820, 110}),
                        "Settings", 84, Ink);
    auto* panel = panelObject->AddComponent<LocalSettingsPanel>();
    panel->Name = PopupName::Settings;
    panel->musicButton =
        UiFactory::Toggle("Music", panelObject, {0, 390}, Art::MusicOn, Art::MusicOff, "Music");
    panel->soundButton =
        UiFactory::Toggle("Sound", panelObject, {0, 200}, Art::SoundOn, Art::SoundOff, "Sound");
    panel->vibrationButton = UiFactory::Toggle("Vibration", panelObject, {0, 10}, Art::VibrationOn,
                                               Art::VibrationOff, "Vibration");
    panel->motionButton = UiFactory::Toggle("ReducedMotion", panelObject, {0, -180}, Art::MotionOn,
                                            Art::MotionOff, "Reduced motion");
    panel->hintsButton =
        UiFactory::Toggle("Hints", panelObject, {0, -370}, Art::HintsOn, Art::HintsOff, "Hints");
    panel->exitButton = UiFactory::AddButton<CustomButton>("Exit", panelObject, {0.5f, 0}, {0, 140},
                                                           {440, 150}, Art::Button, "Done");
    panelObject->SetActive(false);
    // Sideways: two columns of switches, Done under the right one.
    auto* wide =
        UiFactory::Element("WideLayout", popups, {0.5f, 0.5f}, {0, 0}, {0, 0})->AddComponent<WideLayout>();
    wide->wideFrom = WidePopupsFrom;
    {
        constexpr float Column = 525;
        constexpr float Rows[] = {200, -70, -340};
        UiFactory::WideSpot(*wide, panelObject, {0.5f, 0.5f}, {0, 0}, 1, {2240, 1190});
        UiFactory::WideSpot(*wide, panelObject->Find("Title"), {0.5f, 1}, {0, -130}, WideGrowth);
        const Engine::Component* switches[] = {panel->musicButton,     panel->soundButton,
                                               panel->vibrationButton, panel->motionButton,
                                               panel->hintsButton,     panel->exitButton};
        for (int i = 0; i < 6; ++i) {
            UiFactory::WideSpot(*wide, &switches[i]->Owner(), {0.5f, 0.5f},
                                {i < 3 ? -Column : Column, Rows[i % 3]}, WideGrowth);
        }
    }

    // A level's preview: objectives, moves, best stars, Play.
    GameObject* previewObject = MenuPopup("LevelPreview", popups, {900, 1100}, "LEVEL 1");
    auto* preview = previewObject->AddComponent<LevelPreviewPanel>(next);
    preview->Name = PopupName::LevelPreview;
    preview->sceneLoader = loader;
    preview->title = previewObject->Find("Title")->GetComponent<Engine::Label>();
    GameObject* row = UiFactory::Element("Objectives", previewObject, {0.5f, 0.5f}, {0, 220}, {840, 150});
    for (int i = 0; i < 6; ++i) {
        // Up to six entries in one row; those a level does not need are switched off.
        GameObject* entry = UiFactory::Element("Objective", row, {0.5f, 0.5f},
                                               {(static_cast<float>(i) - 2.5f) * 138, 0}, {130, 150});
        LevelPreviewPanel::Objective objective;
        objective.object = entry;
        objective.icon =
            UiFactory::AddImage(UiFactory::Element("Icon", entry, {0.5f, 1}, {0, -45}, {90, 90}), "");
        objective.count = UiFactory::AddLabel(
            UiFactory::Element("Count", entry, {0.5f, 0}, {0, 25}, {130, 50}), "0", 44, Ink);
        preview->objectives.push_back(objective);
    }
    preview->movesText = UiFactory::AddLabel(
        UiFactory::Element("Moves", previewObject, {0.5f, 0.5f}, {0, 80}, {800, 100}), "0 MOVES", 72, Ink);
    preview->bestText = UiFactory::AddLabel(
        UiFactory::Element("Best", previewObject, {0.5f, 0.5f}, {0, -30}, {800, 70}), "Best", 48, Ink);
    // Sideways: what the level asks at the left, Play and Back at the right.
    constexpr float PreviewLeft = -480;
    constexpr float PreviewRight = 600;
    UiFactory::WideSpot(*wide, previewObject, {0.5f, 0.5f}, {0, 0}, 1, {2300, 1150});
    UiFactory::WideSpot(*wide, previewObject->Find("Title"), {0.5f, 1}, {0, -120}, WideGrowth);
    UiFactory::WideSpot(*wide, row, {0.5f, 0.5f}, {PreviewLeft, 190}, 1.5f);
    UiFactory::WideSpot(*wide, &preview->movesText->Owner(), {0.5f, 0.5f}, {PreviewLeft, -10}, WideGrowth);
    UiFactory::WideSpot(*wide, &preview->bestText->Owner(), {0.5f, 0.5f}, {PreviewLeft, -150}, WideGrowth);
    for (int s = 0; s < 3; ++s) {
        const Platform::Vec2 at{(static_cast<float>(s) - 1) * 130, -130};
        const Platform::Vec2 wideAt{PreviewLeft + (static_cast<float>(s) - 1) * 130 * WideGrowth, -330};
        GameObject* slot = UiFactory::Element("Slot", previewObject, {0.5f, 0.5f}, at, {110, 110});
        UiFactory::AddImage(slot, Art::StarEmpty);
        GameObject* star = UiFactory::Element("Star", previewObject, {0.5f, 0.5f}, at, {110, 110});
        UiFactory::AddImage(star, Art::Star);
        preview->stars.push_back(star);
        UiFactory::WideSpot(*wide, slot, {0.5f, 0.5f}, wideAt, WideGrowth);
        UiFactory::WideSpot(*wide, star, {0.5f, 0.5f}, wideAt, WideGrowth);
    }
    preview->playButton = UiFactory::AddButton<CustomButton>("PlayLevel", previewObject, {0.5f, 0}, {0, 260},
                                                             {560, 170}, Art::ButtonWide, "Play", 88);
    preview->closeButton = UiFactory::AddButton<CustomButton>("Close", previewObject, {0.5f, 0}, {0, 100},
                                                              {400, 140}, Art::Button, "Back", 56);
    UiFactory::WideSpot(*wide, &preview->playButton->Owner(), {0.5f, 0.5f}, {PreviewRight, 40}, WideGrowth);
    UiFactory::WideSpot(*wide, &preview->closeButton->Owner(), {0.5f, 0.5f}, {PreviewRight, -260}, 1.75f);
    previewObject->SetActive(false);
    map->preview = preview;

    // After the last level: the stars collected of the stars there are, and back to the map.
    GameObject* endObject = MenuPopup("End", popups, {900, 820}, "All levels won!");
    auto* end = endObject->AddComponent<EndPanel>(next.Levels());
    end->Name = PopupName::End;
    end->starsText = UiFactory::AddLabel(
        UiFactory::Element("Stars", endObject, {0.5f, 0.5f}, {0, 120}, {820, 100}), "", 72, Ink);
    end->inviteText = UiFactory::AddLabel(
        UiFactory::Element("Invite", endObject, {0.5f, 0.5f}, {0, 0}, {820, 80}), "", 44, Ink);
    end->closeButton = UiFactory::AddButton<CustomButton>("ToTheMap", endObject, {0.5f, 0}, {0, 150},
                                                          {560, 160}, Art::ButtonWide, "To the map", 64);
    endObject->SetActive(false);
    UiFactory::WideSpot(*wide, endObject, {0.5f, 0.5f}, {0, 0}, WideGrowth);

    // Sideways, the map at the left and the rest in a column at the right (made last, so that the map's
    // levels are there when it first lays them out).
    auto* wideMenu =
        UiFactory::Element("WideLayout", canvas, {0.5f, 0.5f}, {0, 0}, {0, 0})->AddComponent<WideLayout>();
    wideMenu->wideFrom = WideMenuFrom;
    UiFactory::WideSpot(*wideMenu, mapWindow, {0.5f, 0.5f}, WideMapPosition, WideMapScale, WideMapSize);
    // The logo and the name settle inside the heading, which stands at the column's top.
    UiFactory::WideHeading(*wideMenu, heading);
    UiFactory::WideSpot(*wideMenu, &menu->levelText->Owner(), {0.5f, 0.5f}, {WideColumn - 260, 440},
                        WideGrowth);
    UiFactory::WideSpot(*wideMenu, stars, {0.5f, 0.5f}, {WideColumn + 420, 440}, WideGrowth);
    UiFactory::WideSpot(*wideMenu, canvas->Find("Daily"), {0.5f, 0.5f}, {WideColumn, 130}, 1.75f);
    UiFactory::WideSpot(*wideMenu, &menu->playButton->Owner(), {0.5f, 0.5f}, {WideColumn - 310, -280},
                        WideGrowth);
    UiFactory::WideSpot(*wideMenu, &menu->settingsButton->Owner(), {0.5f, 0.5f}, {WideColumn + 470, -280},
                        WideGrowth);
    UiFactory::WideSpot(*wideMenu, canvas->Find("LinkNotice"), {0.5f, 0.5f}, {WideColumn, -700}, WideGrowth);

    auto* handler = popups->AddComponent<PopupHandler>();
    handler->popups = {panel, preview, end};
    handler->gameState = menuState;
    menu->popupHandler = handler;
    map->popupHandler = handler;
    auto* keys = popups->AddComponent<PopupKeys>();
    keys->popupHandler = handler;

    // Developers only: F1 shows a field that picks a level by id for the next game.
    GameObject* devCanvas = UiFactory::Canvas("DeveloperOverlay", 20);
    GameObject* overlay = UiFactory::Element("LevelPicker", devCanvas, {0.5f, 1}, {0, -120}, {700, 130});
    UiFactory::AddImage(overlay, "", Platform::Color{1, 1, 1, 0.92f}, true);
    GameObject* text = UiFactory::Stretched("Text", overlay);
    auto* label = UiFactory::AddLabel(text, "", 56, Ink);
    GameObject* hint = UiFactory::Stretched("Hint", overlay);
    auto* placeholder = UiFactory::AddLabel(hint, "level id", 48, Platform::Color{0.5f, 0.5f, 0.55f, 1});
    auto* field = overlay->AddComponent<Engine::InputField>();
    field->TextLabel = label;
    field->Placeholder = placeholder;
    field->ContentType = Engine::InputField::Content::IntegerNumber;
    field->CharacterLimit = 6;
    GameObject* confirmation = UiFactory::Element("Confirmation", overlay, {0.5f, 0}, {0, -50}, {900, 70});
    UiFactory::AddImage(confirmation, "", Platform::Color{1, 1, 1, 0.92f});
    auto* cheat = overlay->AddComponent<CheatPanel>(next);
    cheat->input = field;
    cheat->confirmation = UiFactory::AddLabel(UiFactory::Stretched("Text", confirmation),
                                              "Type a level id, then Return", 40, Ink);
    cheat->menu = menu;
    overlay->SetActive(false);
    // Sideways it grows for the eye, a little lower so that it stays on the screen.
    auto* widePicker =
        UiFactory::Element("WideLayout", devCanvas, {0.5f, 0.5f}, {0, 0}, {0, 0})->AddComponent<WideLayout>();
    widePicker->wideFrom = WidePopupsFrom;
    UiFactory::WideSpot(*widePicker, overlay, {0.5f, 1}, {0, -190}, 1.75f);
    auto* developer = devCanvas->AddComponent<DeveloperOverlay>();
    developer->overlay = overlay;
    developer->field = field;
    keys->overlays = {overlay};
}

}  // namespace MenuScene
