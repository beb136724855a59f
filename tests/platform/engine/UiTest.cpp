/*
 * Tests the canvas interface from layout through taps to the records handed to the renderer. The
 * fixture builds a canvas with one centred button and its label, and most tests add a panel, bar
 * or input field over it. Taps are queued in screen pixels and need frames to turn into clicks,
 * whereas rectangles can be read directly from the elements. Tests that read the draw list ask the
 * backend to keep it before they step.
 */
#include "EngineFixture.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using Engine::GameObject;

namespace {

// A canvas with a centred "Play" button and, optionally, a full-screen panel over it.
class UiFixture : public EngineTest {
protected:
    // On this screen one canvas unit equals one pixel, so tests can use the same numbers for both.
    // The centred 400 x 200 button covers x 340 to 740 and y 860 to 1060, and the label is
    // stretched over all of it.
    UiFixture() {
        backend.SetScreenSize({1080, 1920});
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        GameObject* playObject = GameObject::Create("Play", canvas);
        auto* rect = playObject->AddComponent<Engine::RectTransform>();
        rect->SizeDelta = {400, 200};
        playObject->AddComponent<Engine::Image>();
        play = playObject->AddComponent<Engine::Button>();
        play->OnClick().AddListener([this] { ++clicks; });
        GameObject* labelObject = GameObject::Create("Text", playObject);
        labelObject->AddComponent<Engine::RectTransform>()->Stretch();
        labelObject->AddComponent<Engine::Label>()->SetText("PLAY");
    }

    // The panel is created after the button on the same canvas and so lies above it. The flag
    // decides whether it takes presses; it is drawn either way.
    GameObject* AddPanel(bool raycastTarget) {
        GameObject* panel = GameObject::Create("Panel", canvas);
        panel->AddComponent<Engine::RectTransform>()->Stretch();
        panel->AddComponent<Engine::Image>()->RaycastTarget = raycastTarget;
        return panel;
    }

    GameObject* canvas = nullptr;
    Engine::Button* play = nullptr;
    int clicks = 0;
};

}  // namespace

TEST_F(UiFixture, TapOnAButtonClicksItOnceThroughItsLabel) {
    backend.Tap({540, 960});
    // Two steps, as a tap is seen as begun on one frame and ended on the next, and the click needs
    // both.
    backend.Step(2);
    EXPECT_EQ(clicks, 1);
    backend.Tap({100, 100});  // beside it
    backend.Step(2);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiFixture, CoveringPanelBlocksWhatLiesUnderIt) {
    GameObject* panel = AddPanel(true);
    // The point lies on the panel, the button's image and the label, but two hits come back.
    const auto hits = Engine::Ui::RaycastAll({540, 960});
    ASSERT_EQ(hits.size(), 2u) << "the label is no raycast target";
    EXPECT_EQ(&hits[0]->Owner(), panel) << "top-most first";
    backend.Tap({540, 960});
    backend.Step(2);
    EXPECT_EQ(clicks, 0);

    // Same panel and same tap, so the flag alone accounts for the different outcome.
    panel->GetComponent<Engine::Image>()->RaycastTarget = false;
    backend.Tap({540, 960});
    backend.Step(2);
    EXPECT_EQ(clicks, 1) << "a panel that is no raycast target lets presses through";
}

TEST_F(UiFixture, ButtonsByNameOrLabelAndNotWhenSwitchedOff) {
    EXPECT_TRUE(backend.ClickButton("Play"));
    // "Play" is the object's name and "PLAY" the label's text; either finds the button, and both
    // clicks reach its listener.
    EXPECT_TRUE(backend.ClickButton("PLAY"));
    EXPECT_EQ(clicks, 2);
    play->Interactable = false;
    EXPECT_FALSE(backend.ClickButton("Play"));
    play->Interactable = true;
    play->Owner().SetActive(false);
    EXPECT_FALSE(backend.ClickButton("Play"));
    // The two refused calls left the counter alone, so a false result also means that no listener
    // ran.
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiFixture, DrawListHoldsCanvasRectanglesInCanvasOrderOnACanvasGrownToTheScreen) {
    // A square screen: the reference's height fits, and the canvas grows sideways to 1920 x 1920, so
    // centred elements move to its middle and stretched ones span it all; there are no bands.
    backend.SetScreenSize({1000, 1000});
    backend.SetKeepDrawList(true);
    AddPanel(true)->GetComponent<Engine::Image>()->SetFillAmount(1.5f);
    backend.Step(1);
    const Engine::DrawList& list = backend.LastDrawList();
    // The button's image, its label and the panel, in the order in which they are drawn.
    ASSERT_EQ(list.Ui.size(), 3u);
    EXPECT_EQ(list.Ui[0].Type, Engine::UiDraw::Kind::Image);
    // Centred on the 1920 x 1920 canvas: (1920 - 400) / 2 = 760 and (1920 - 200) / 2 = 860. Areas
    // are in canvas units, not in pixels of the 1000 wide screen.
    EXPECT_NEAR(list.Ui[0].Area.x, 760, 0.01f);
    EXPECT_NEAR(list.Ui[0].Area.y, 860, 0.01f);
    EXPECT_EQ(list.Ui[1].Type, Engine::UiDraw::Kind::Text);
    EXPECT_EQ(list.Ui[1].Text, "PLAY");
    EXPECT_NEAR(list.Ui[1].Area.x, list.Ui[0].Area.x, 0.01f);
    EXPECT_NEAR(list.Ui[1].Area.width, list.Ui[0].Area.width, 0.01f);
    EXPECT_NEAR(list.Ui[2].Area.width, 1920, 0.01f);
    EXPECT_NEAR(list.Ui[2].Area.height, 1920, 0.01f);
    EXPECT_FLOAT_EQ(list.Ui[2].FillAmount, 1.0f) << "fill is clamped";
    // Pixels per canvas unit. Multiplying by it takes an area to the screen, with no offset here
    // because the canvas fills the screen exactly.
    EXPECT_FLOAT_EQ(list.Canvas.Scale, 1000.0f / 1920.0f);
    EXPECT_NEAR(list.Canvas.ReferenceSize.x, 1920, 0.01f);
    EXPECT_NEAR(list.Canvas.ReferenceSize.y, 1920, 0.01f);
    EXPECT_EQ(list.Canvas.Offset, (Platform::Vec2{0, 0}));
}

TEST_F(UiFixture, AnImagesSliceGoesWithItsRecord) {
    backend.SetKeepDrawList(true);
    const Engine::ImageSlice slice{{900, 860}, 64, 190, 64, 76};
    AddPanel(false)->GetComponent<Engine::Image>()->SetSlice(slice);
    backend.Step(1);
    const Engine::DrawList& list = backend.LastDrawList();
    // The panel is in the list although it is no raycast target, and it comes third, after the
    // button and its label.
    ASSERT_EQ(list.Ui.size(), 3u);
    EXPECT_TRUE(list.Ui[0].Slice.Empty()) << "the button's picture stretches whole";
    EXPECT_EQ(list.Ui[2].Slice, slice);
}

TEST_F(UiFixture, ElementsStayInTheSafeAreaAndTapsFindThemThere) {
    // A phone with a notch and a home bar: a bar anchored at the top sits under the notch's inset.
    backend.SetScreenSize({1080, 2340});
    // 120 at the top and 60 at the bottom leave a safe height of 2340 - 180 = 2160.
    backend.SetSafeInsets({120, 0, 60, 0});
    GameObject* bar = GameObject::Create("Bar", canvas);
    auto* rect = bar->AddComponent<Engine::RectTransform>();
    // Both anchors meet in one point at the top centre, so SizeDelta is the plain size and nothing
    // is stretched.
    rect->AnchorMin = rect->AnchorMax = {0.5f, 1};
    rect->Pivot = {0.5f, 1};
    rect->SizeDelta = {1080, 200};
    // The rectangle is measured from the top of the whole canvas, so an element at the top of the
    // safe area starts at 120 and not at 0.
    const Engine::Rect area = rect->CanvasRect();
    EXPECT_NEAR(area.y, 120, 0.01f);
    EXPECT_NEAR(area.height, 200, 0.01f);
    const auto* root = canvas->GetComponent<Engine::Canvas>();
    EXPECT_NEAR(root->Size().y, 2340, 0.01f);
    EXPECT_NEAR(root->SafeArea().height, 2340 - 180, 0.01f);
    // The button in the middle of the safe area is where a tap finds it.
    backend.Tap({540, 120 + (2340 - 180) / 2.0f});
    // The safe area's middle is at y = 120 + 1080 = 1200, not at the screen's middle of 1170, and
    // the button is centred there.
    backend.Step(2);
    EXPECT_EQ(clicks, 1);
    // Insets that would leave no room count as none.
    backend.SetSafeInsets({2000, 0, 0, 0});
    // Read again without a step, so a change of insets shows in the layout at once.
    EXPECT_NEAR(rect->CanvasRect().y, 0, 0.01f);
}

TEST_F(UiFixture, AnchorsPivotScaleAndOffsetPlaceAnElement) {
    GameObject* bar = GameObject::Create("Bar", canvas);
    auto* rect = bar->AddComponent<Engine::RectTransform>();
    rect->AnchorMin = {0, 1};
    rect->AnchorMax = {1, 1};  // stretched along the top edge
    rect->Pivot = {0.5f, 1};
    // Along a stretched axis SizeDelta is added to the anchors' span: 1080 - 40 = 1040, which
    // leaves 20 on each side. Vertically the anchors coincide, so 100 is the height itself.
    rect->SizeDelta = {-40, 100};
    rect->AnchoredPosition = {0, -20};
    // The anchored offset counts upwards while CanvasRect counts downwards, so -20 puts the bar 20
    // below the top.
    EXPECT_EQ(rect->CanvasRect(), (Engine::Rect{20, 20, 1040, 100}));
    bar->SetLocalScale({0.5f, 0.5f, 1});
    // The pivot is the middle of the top edge, at (540, 20). Half the width is 520, so x becomes
    // 540 - 260 = 280, while the top edge stays at 20.
    EXPECT_EQ(rect->CanvasRect(), (Engine::Rect{280, 20, 520, 50})) << "scaled about the pivot";
    bar->SetLocalPosition({10, -10, 0});
    // The local position adds to the anchored one, with y again upwards: x goes from 280 to 290
    // and y from 20 to 30.
    EXPECT_EQ(rect->CanvasRect(), (Engine::Rect{290, 30, 520, 50}));
}

TEST_F(UiFixture, InputFieldTakesTypedTextAndReportsTheEndOfTheEdit) {
    GameObject* fieldObject = GameObject::Create("LevelId", canvas);
    auto* rect = fieldObject->AddComponent<Engine::RectTransform>();
    rect->AnchoredPosition = {0, 500};
    rect->SizeDelta = {300, 100};
    fieldObject->AddComponent<Engine::Image>();
    auto* field = fieldObject->AddComponent<Engine::InputField>();
    field->ContentType = Engine::InputField::Content::IntegerNumber;
    std::vector<std::string> ended;
    field->OnEndEdit().AddListener([&ended](const std::string& text) { ended.push_back(text); });

    // The field sits 500 above the middle, which on the screen is a smaller y. It takes typed text
    // after this tap has given it the focus.
    backend.Tap({540, 960 - 500});
    backend.Step(2);
    ASSERT_TRUE(field->IsFocused());
    backend.TypeText("1a2");
    backend.Step(1);
    // The integer content type drops the letter and keeps the digits around it.
    EXPECT_EQ(field->Text(), "12");
    backend.PressKey(Engine::Key::Backspace);
    backend.Step(1);
    // Text and Return are queued for the same frame. The result "17" shows that the text goes in
    // before Return closes the edit: "12" lost its 2 to Backspace and then gained the 7.
    backend.TypeText("7");
    backend.PressKey(Engine::Key::Return);
    backend.Step(1);
    EXPECT_EQ(ended, (std::vector<std::string>{"17"}));
    EXPECT_FALSE(field->IsFocused());

    // Submitting from code needs no focus and reports through the same listener as a typed edit.
    Engine::Ui::FindInputField("LevelId")->Submit("42");
    EXPECT_EQ(ended.back(), "42");
}

TEST_F(UiFixture, TheReachabilityKeyChangesWithEveryChangeThatCanChangeTheReachableButtons) {
    backend.SetKeepDrawList(true);
    // Steps a frame first, since the key is computed from the draw list and a change shows there
    // once a new frame has been drawn.
    const auto key = [this] {
        backend.Step(1);
        return Engine::Ui::ReachabilityKey(backend.LastDrawList());
    };
    // Declared outside the list because two entries share it by reference: one creates the panel
    // and the next changes it. The entries therefore have to run in the order given.
    GameObject* panel = nullptr;
    Engine::Label* label = play->Owner().GetComponentInChildren<Engine::Label>();
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"switched off", [&] { play->Interactable = false; }},
        {"switched on", [&] { play->Interactable = true; }},
        {"moved",
         [&] {
             play->Owner().GetComponent<Engine::RectTransform>()->AnchoredPosition = {0, 300};
         }},
        {"its caption", [&] { label->SetText("GO"); }},
        {"its accessible name", [&] { play->AccessibleName = "Start the level"; }},
        {"covered by a panel", [&] { panel = AddPanel(true); }},
        {"the panel lets taps through", [&] { panel->GetComponent<Engine::Image>()->RaycastTarget = false; }},
        {"hidden", [&] { play->Owner().SetActive(false); }},
        {"the screen",
         [&] {
             backend.SetScreenSize({1170, 2532});
         }},
    };
    std::uint64_t before = key();
    EXPECT_EQ(key(), before) << "a frame that changes nothing keeps the key";
    for (const auto& [name, change] : changes) {
        change();
        const std::uint64_t after = key();
        // Each key is compared with the one just before it, not with the first, as the changes
        // pile up and "switched on" takes the button back to the state in which it began.
        EXPECT_NE(after, before) << name;
        before = after;
    }
}

TEST_F(UiFixture, PicturesAheadListsTheInterfacesImagesShownOrNotAndAPressedButtonsShade) {
    auto* face = play->Owner().GetComponent<Engine::Image>();
    face->SetSprite("ui/button.svg");
    face->SetTint({1, 0.5f, 0.5f, 0.3f});
    // Names the image that shows the pressed shade, which is where the second record for the same
    // picture comes from.
    play->TargetGraphic = face;
    GameObject* panel = AddPanel(true);
    panel->GetComponent<Engine::Image>()->SetSprite("ui/panel.svg");
    panel->SetActive(false);
    AddPanel(false);  // a plain rectangle: no picture to prepare
    Engine::PicturesAhead();

    const std::vector<Engine::UiDraw>& seen = backend.InterfaceAheadSeen();
    // The button's picture is listed twice, so the asset alone does not identify a record; the red
    // of the tint tells the normal one, 1, from the pressed one, 0.8. Gives null if there is no
    // match, and the returned pointers refer into the backend's list.
    const auto find = [&seen](const std::string& asset, float red) -> const Engine::UiDraw* {
        for (const Engine::UiDraw& draw : seen) {
            if (draw.Asset == asset && std::abs(draw.Tint.r - red) < 0.001f) {
                return &draw;
            }
        }
        return nullptr;
    };
    // Three records also mean that the label and the plain panel without a sprite were left out.
    ASSERT_EQ(seen.size(), 3u) << "the button as it is and pressed, the hidden panel";
    const Engine::UiDraw* button = find("ui/button.svg", 1);
    const Engine::UiDraw* pressed = find("ui/button.svg", 0.8f);
    const Engine::UiDraw* hidden = find("ui/panel.svg", 1);
    ASSERT_TRUE(button && pressed && hidden);
    EXPECT_EQ(button->Area, (Engine::Rect{340, 860, 400, 200}));
    // The image's own alpha was set to 0.3, so the 1 here comes from the listing.
    EXPECT_EQ(button->Tint.a, 1) << "listed visible, whatever it shows now";
    EXPECT_EQ(pressed->Area, button->Area);
    // The pressed shade multiplies the image's own tint: green is 0.5 * 0.8 = 0.4, just as red is
    // 1 * 0.8.
    EXPECT_NEAR(pressed->Tint.g, 0.4f, 0.001f);
    // The panel is switched off, yet it is laid out over the full canvas, so its picture is listed
    // at the size it will have when shown.
    EXPECT_EQ(hidden->Area, (Engine::Rect{0, 0, 1080, 1920}));
}
