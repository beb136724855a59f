#include "app/MenuScene.h"

#include "app/Art.h"
#include "app/CheatPanel.h"
#include "app/DeveloperOverlay.h"
#include "app/MenuPanel.h"
#include "app/SaveNotice.h"
#include "app/SceneLoader.h"
#include "app/UiFactory.h"
#include "game/screens/Breathing.h"
#include "game/screens/FaderHolder.h"
#include "game/screens/LocalSettingsPanel.h"
#include "game/screens/LosePanel.h"
#include "game/screens/PauseDialog.h"
#include "game/screens/PopupHandler.h"
#include "game/screens/PopupKeys.h"
#include "game/screens/WinPanel.h"
#include "logic/core/RunContext.h"
#include "platform/engine/Camera.h"
#include "platform/engine/InputField.h"

namespace MenuScene {

namespace {

using Engine::GameObject;

const Platform::Color Ink{0.18f, 0.13f, 0.27f, 1};

}  // namespace

void Build(Engine::Scene&) {
    // The game state belongs to a run of the game scene. Coming home from a panel leaves it Paused,
    // which would show the menu's fader over Play; the menu starts from a fresh state instead.
    RunContext::Current().Info.Init();

    auto* camera = GameObject::Create("Main Camera")->AddComponent<Engine::Camera>();
    camera->Background = {0.86f, 0.89f, 0.93f, 1};
    auto* loader = GameObject::Create("SceneLoader")->AddComponent<SceneLoader>();
    SaveNotice::Ensure();

    GameObject* canvas = UiFactory::Canvas("Menu", 0);
    UiFactory::AddScreenBackground(canvas, Art::Background);
    // The logo stays where the loading screen showed it, and breathes now and then.
    UiFactory::AddLogoAndName(canvas)->AddComponent<Breathing>();
    auto* menu = canvas->AddComponent<MenuPanel>();
    menu->sceneLoader = loader;
    menu->levelText = UiFactory::AddLabel(
        UiFactory::Element("Level", canvas, {0.5f, 0.5f}, {0, 90}, {800, 110}), "LEVEL 1", 88, Ink);
    // The stars earned so far: a star and the total.
    GameObject* stars = UiFactory::Element("Stars", canvas, {0.5f, 0.5f}, {0, -20}, {400, 90});
    // The count starts a gap to the right of the star, so even a three-digit total keeps clear of it.
    UiFactory::AddImage(UiFactory::Element("StarIcon", stars, {0.5f, 0.5f}, {-70, 0}, {84, 84}), Art::Star);
    menu->starsText =
        UiFactory::AddLabel(UiFactory::Element("StarTotal", stars, {0.5f, 0.5f}, {104, 0}, {220, 90}), "0",
                            72, Ink, Engine::TextAlign::Left);
    menu->playButton = UiFactory::AddButton<CustomButton>("Play", canvas, {0.5f, 0.5f}, {0, -210}, {640, 200},
                                                          Art::ButtonWide, "Play", 96);
    menu->settingsButton = UiFactory::AddButton<CustomButton>("Settings", canvas, {0.5f, 0.5f}, {0, -450},
                                                              {520, 150}, Art::Button, "Settings", 64);

    // The settings popup over a fader.
    GameObject* popups = UiFactory::Canvas("MenuPopups", 10);
    GameObject* fader = UiFactory::ScreenCover("PopupFader", popups);
    UiFactory::AddImage(fader, "", Platform::Color{0, 0, 0, 0.6f}, true);
    fader->SetActive(false);
    popups->AddComponent<FaderHolder>()->fader = fader;
    GameObject* panelObject = UiFactory::Element("SettingsPanel", popups, {0.5f, 0.5f}, {0, 0}, {900, 1040});
    UiFactory::AddImage(panelObject, Art::Panel, Platform::Color::White(), true);
    UiFactory::AddLabel(UiFactory::Element("Title", panelObject, {0.5f, 1}, {0, -110}, {820, 110}),
                        "Settings", 84, Ink);
    auto* panel = panelObject->AddComponent<LocalSettingsPanel>();
    panel->Name = PopupName::Settings;
    panel->musicButton =
        UiFactory::Toggle("Music", panelObject, {0, 200}, Art::MusicOn, Art::MusicOff, "Music");
    panel->soundButton =
        UiFactory::Toggle("Sound", panelObject, {0, 10}, Art::SoundOn, Art::SoundOff, "Sound");
    panel->hintsButton =
        UiFactory::Toggle("Hints", panelObject, {0, -180}, Art::HintsOn, Art::HintsOff, "Hints");
    panel->exitButton = UiFactory::AddButton<CustomButton>("Exit", panelObject, {0.5f, 0}, {0, 140},
                                                           {440, 150}, Art::Button, "Done");
    panelObject->SetActive(false);
    auto* handler = popups->AddComponent<PopupHandler>();
    handler->popups = {panel};
    menu->popupHandler = handler;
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
    auto* cheat = overlay->AddComponent<CheatPanel>();
    cheat->input = field;
    cheat->confirmation = UiFactory::AddLabel(UiFactory::Stretched("Text", confirmation),
                                              "Type a level id, then Return", 40, Ink);
    cheat->menu = menu;
    overlay->SetActive(false);
    auto* developer = devCanvas->AddComponent<DeveloperOverlay>();
    developer->overlay = overlay;
    developer->field = field;
    keys->overlays = {overlay};
}

}  // namespace MenuScene
