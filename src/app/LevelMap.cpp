/*
 * Lays the levels out once as a vertical strip of buttons, banners and stepping stones, then
 * scrolls that strip inside the viewport. Start builds the path, colours each node from the saved
 * progress, places the scroll on the current level and culls. After that, Update refreshes the
 * scroll range, turns touches and the wheel into scroll changes, and culls again, in that order.
 * SetScroll is the one place that changes the scroll, so it stays within 0 and maxScroll, and Cull
 * relies on that value to choose which objects are active.
 */
#include "app/LevelMap.h"

#include <algorithm>
#include <cmath>

#include "app/Art.h"
#include "app/LevelPreviewPanel.h"
#include "app/UiFactory.h"
#include "game/screens/Breathing.h"
#include "game/screens/PopupHandler.h"
#include "logic/core/GameInfo.h"
#include "logic/core/Settings.h"
#include "logic/levels/Level.h"
#include "logic/levels/LevelCatalog.h"
#include "logic/persistence/Player.h"
#include "platform/engine/Application.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/services/TextFormat.h"

namespace {

const Platform::Color Ink{0.18f, 0.13f, 0.27f, 1};
const Platform::Color LockedTint{0.55f, 0.55f, 0.6f, 0.55f};
const Platform::Color LockedPlate{0.72f, 0.74f, 0.8f, 1};
constexpr float NodeSize = 140;
constexpr float StarSize = 46;

// The pack a row names, for its look on the map; a row naming none looks like the first pack (the map
// never draws a random pack: that is the level's own choice when it is played).
std::string PackFolder(const std::string& text) {
    // A row may give its pack by name or by the enum's number in decimal digits; both yield the
    // name, which is also the folder under packs/. The match is exact, so other case or stray
    // spaces fall through to the first pack.
    for (PackName pack : {PackName::Sweets, PackName::Vegetables, PackName::Travel, PackName::Food,
                          PackName::Festival, PackName::Colors}) {
        if (text == ToString(pack) || text == std::to_string(static_cast<int>(pack))) {
            return ToString(pack);
        }
    }
    return ToString(PackName::Sweets);
}

}  // namespace

std::string LevelMapPackFolder(const std::string& packText) {
    return PackFolder(packText);
}

void LevelMap::Start() {
    // The order matters: Build sets maxScroll and the node heights, ShowStates sets `current`, and
    // the scroll below needs all of them. With a window 1000 high and the node at 925, the scroll
    // becomes 525 and the node sits 400 above the bottom edge, if the range allows it.
    Build();
    ShowStates();
    // Starts with the current level a little below the window's middle.
    if (!nodes.empty()) {
        SetScroll(nodes[static_cast<size_t>(current)].y - WindowHeight() * 0.4f);
    }
    Cull();
}

float LevelMap::WindowHeight() const {
    const auto* rect = viewport ? viewport->GetComponent<Engine::RectTransform>() : nullptr;
    return rect ? rect->SizeDelta.y : 0;
}

void LevelMap::Build() {
    // Without a viewport or a configuration the map stays empty: there are no nodes, and ReadInput
    // does nothing because `canvas` is still null. Only Start calls this, so a configuration put
    // in force later does not change a built map.
    const auto& config = levels.Config();
    if (!viewport || !config) {
        return;
    }
    canvas = viewport->GetComponentInParent<Engine::Canvas>();
    Engine::GameObject* path = UiFactory::Element("Path", viewport, {0.5f, 0}, {0, 0}, {0, 0});
    content = path->GetComponent<Engine::RectTransform>();
    const auto& rows = config->Levels;
    nodes.reserve(rows.size());
    decorations.reserve(rows.size() * 2 + 2);
    float y = 130;
    std::string chapterPack;
    int chapter = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        // An empty row still gets a node, so node indexes stay equal to level indexes.
        const std::string pack = rows[i] ? PackFolder(rows[i]->Pack) : PackFolder("");
        // Folder names are compared, not the rows' own texts, so "Sweets" followed by a row with
        // no pack stays one chapter. A pack that comes back later opens a new chapter with the
        // next number.
        if (i == 0 || pack != chapterPack) {
            // A chapter starts: its banner under its first level, with the pack's tiles beside the name.
            if (i > 0) {
                // Takes back the spacing already added after the last node and uses the chapter
                // gap instead. With the defaults, a node at 280 leaves y at 495; adding 170 - 215
                // + 60 = 15 puts the banner at 510 and its first level at 660.
                y += chapterGap - nodeSpacing + 60;
            }
            chapterPack = pack;
            ++chapter;
            Engine::GameObject* banner = UiFactory::Element(Platform::Format("Chapter{0}", chapter), path,
                                                            {0.5f, 0.5f}, {0, y}, {760, 110});
            UiFactory::AddImage(banner, Art::CaptionPlate, Platform::Color{1, 1, 1, 0.9f});
            UiFactory::AddLabel(UiFactory::Element("Name", banner, {0.5f, 0.5f}, {0, 0}, {520, 90}),
                                Platform::Format("Chapter {0}: {1}", chapter, pack), 48, Ink);
            for (int side = 0; side < 2; ++side) {
                UiFactory::AddImage(UiFactory::Element(side == 0 ? "Left" : "Right", banner, {0.5f, 0.5f},
                                                       {side == 0 ? -320.0f : 320.0f, 0}, {80, 80}),
                                    Platform::Format("packs/{0}/tile{1}.svg", pack, side == 0 ? 1 : 2));
            }
            decorations.push_back({banner, y, true});
            y += 150;
        } else {
            // A stepping stone halfway from the node before to this one.
            const Node& before = nodes.back();
            // A node keeps only its height, so the sideways position of the one before is worked
            // out again with the same sine as below; the two formulas must change together.
            const float beforeX = amplitude * std::sin(static_cast<float>(i - 1) * 0.8f);
            const float x = amplitude * std::sin(static_cast<float>(i) * 0.8f);
            {
                const float t = 0.5f;
                Engine::GameObject* dot = UiFactory::Element(
                    "Step", path, {0.5f, 0.5f}, {beforeX + (x - beforeX) * t, before.y + (y - before.y) * t},
                    {34, 34});
                UiFactory::AddImage(dot, Art::PathDot);
                decorations.push_back({dot, before.y + (y - before.y) * t, true});
            }
        }
        Node node;
        node.name = Platform::Format("Level{0}", i + 1);
        node.y = y;
        // Each level moves 0.8 radians along the sine, so the path swings fully from side to side
        // about every eight levels. With the default amplitude the first five lie at about 0, 194,
        // 270, 182 and -16.
        const float x = amplitude * std::sin(static_cast<float>(i) * 0.8f);
        auto* button = UiFactory::AddButton<CustomButton>(node.name, path, {0.5f, 0.5f}, {x, y},
                                                          {NodeSize, NodeSize}, Art::Button, "");
        node.object = &button->Owner();
        node.button = button;
        // Null when the button's target graphic is not an image; ShowStates checks for that before
        // tinting.
        node.plate = dynamic_cast<Engine::Image*>(button->TargetGraphic);
        // The current level's ring, under the tile; it breathes.
        node.marker = UiFactory::Element("Current", node.object, {0.5f, 0.5f}, {0, 0}, {200, 200});
        UiFactory::AddImage(node.marker, Art::Highlight);
        node.marker->AddComponent<Breathing>()->restSeconds = 0.6f;
        node.tile =
            UiFactory::AddImage(UiFactory::Element("Tile", node.object, {0.5f, 0.5f}, {0, 8}, {104, 104}),
                                Platform::Format("packs/{0}/tile{1}.svg", pack, static_cast<int>(i % 3)));
        Engine::GameObject* badge = UiFactory::Element("Number", node.object, {0.5f, 0}, {0, -8}, {96, 56});
        UiFactory::AddImage(badge, Art::CaptionPlate);
        node.number = UiFactory::AddLabel(badge, Platform::Format("{0}", i + 1), 40, Ink);
        for (int s = 0; s < 3; ++s) {
            node.stars[s] = UiFactory::Element("Star", node.object, {0.5f, 1},
                                               {(static_cast<float>(s) - 1) * 48, s == 1 ? 16.0f : 6.0f},
                                               {StarSize, StarSize});
            UiFactory::AddImage(node.stars[s], Art::Star);
        }
        // The listener captures its own copy of the index, since `i` moves on with the loop.
        const int index = static_cast<int>(i);
        button->OnClick().AddListener([this, index] { OnNodeClicked(index); });
        nodes.push_back(node);
        y += nodeSpacing;
    }
    // y is already one spacing past the last node, so this is that node's height plus 160 of
    // headroom. A single level at 280 gives a path of 440.
    pathLength = y - nodeSpacing + 160;
    maxScroll = std::max(0.0f, pathLength - WindowHeight());
}

LevelMap::NodeState LevelMap::StateOf(int index) const {
    const Player& player = Settings::Player();
    // A won level stays playable wherever the player has got to. Of the rest, only the player's
    // own level is open, and a negative level counts as the first. Once the player's level is past
    // the end, no node is open.
    if (player.IsWon(index)) {
        return NodeState::Won;
    }
    return index == std::max(0, player.Level()) ? NodeState::Open : NodeState::Locked;
}

int LevelMap::ShownStars(int index) const {
    return std::max(0, Settings::Player().BestStars(index));
}

void LevelMap::ShowStates() {
    const int count = NodeCount();
    // With 30 levels and a player at index 30, the mark stays on index 29. An empty map gives 0,
    // so callers must check for nodes before using it as an index.
    current = std::clamp(Settings::Player().Level(), 0, std::max(0, count - 1));
    for (int i = 0; i < count; ++i) {
        Node& node = nodes[static_cast<size_t>(i)];
        const NodeState state = StateOf(i);
        node.tile->SetTint(state == NodeState::Locked ? LockedTint : Platform::Color::White());
        if (node.plate) {
            node.plate->SetTint(state == NodeState::Locked ? LockedPlate : Platform::Color::White());
        }
        node.number->SetTint(state == NodeState::Locked ? Platform::Color{0.4f, 0.4f, 0.45f, 1} : Ink);
        // A won level shows its three slots, its best stars lit; a level won before stars were kept
        // shows none.
        const bool slots = state == NodeState::Won && Settings::Player().BestStars(i) >= 0;
        const int stars = slots ? ShownStars(i) : 0;
        for (int s = 0; s < 3; ++s) {
            node.stars[s]->SetActive(slots);
            // Slots fill from the left: with two stars, slots 0 and 1 are lit and slot 2 is empty.
            node.stars[s]->GetComponent<Engine::Image>()->SetSprite(s < stars ? Art::Star : Art::StarEmpty);
        }
        node.marker->SetActive(i == current);
        // A screen reader hears the level with what the plate shows.
        if (state == NodeState::Locked) {
            node.button->AccessibleName = Platform::Format("Level {0}, locked", i + 1);
        } else if (slots) {
            node.button->AccessibleName =
                Platform::Format(stars == 1 ? "Level {0}, 1 star" : "Level {0}, {1} stars", i + 1, stars);
        } else {
            node.button->AccessibleName = Platform::Format("Level {0}", i + 1);
        }
    }
}

void LevelMap::SetScroll(float value) {
    scroll = std::clamp(value, 0.0f, maxScroll);
    if (content) {
        // The path hangs from the window's bottom edge, so a larger scroll moves it down and
        // brings higher levels into view.
        content->AnchoredPosition = {0, -scroll};
    }
}

bool LevelMap::Shown(float yInWindow, float height, float margin) {
    return yInWindow >= margin && yInWindow <= height - margin;
}

bool LevelMap::IsInWindow(int index) const {
    // Worked out from the live scroll with no margin, unlike IsShown, which returns what the last
    // Cull decided with edgeMargin. Neither checks the index, so it must name an existing node.
    return Shown(nodes[static_cast<size_t>(index)].y - scroll, WindowHeight(), 0);
}

bool LevelMap::IsShown(int index) const {
    return nodes[static_cast<size_t>(index)].shown;
}

void LevelMap::Cull() {
    // culledAt starts at -1, which a clamped scroll can never equal, so the first call always does
    // the work.
    if (scroll == culledAt) {
        return;
    }
    culledAt = scroll;
    const float height = WindowHeight();
    for (Node& node : nodes) {
        const bool show = Shown(node.y - scroll, height, edgeMargin);
        // SetActive is called only when a node crosses the margin, so a scrolling frame touches
        // few objects.
        if (show != node.shown) {
            node.shown = show;
            node.object->SetActive(show);
        }
    }
    for (Decoration& decoration : decorations) {
        const bool show = Shown(decoration.y - scroll, height, 60);
        if (show != decoration.shown) {
            decoration.shown = show;
            decoration.object->SetActive(show);
        }
    }
}

void LevelMap::Update() {
    // The window is shorter while the menu is laid out sideways.
    if (const float most = std::max(0.0f, pathLength - WindowHeight()); most != maxScroll) {
        // For a path of 2000, a window going from 1000 to 600 raises the range from 1000 to 1400.
        // When the range shrinks instead, setting the same scroll again pulls it back inside.
        maxScroll = most;
        SetScroll(scroll);
    }
    ReadInput(Engine::Time::DeltaTime());
    Cull();
}

void LevelMap::ReadInput(double dt) {
    const bool paused = popupHandler && popupHandler->IsPaused();
    if (!canvas || !viewport || paused) {
        // An open popup ends the drag and any coasting, so the path does not move on when the
        // popup closes.
        dragging = false;
        velocity = 0;
        return;
    }
    // The lower bound keeps the speed division below from dividing by zero on a frame with no
    // elapsed time.
    const auto seconds = static_cast<float>(std::max(dt, 1e-4));
    if (!dragging && Engine::Input::Touches().empty()) {
        dragged = false;  // the frame of the release (and its click) has passed
    }
    for (const Engine::Touch& touch : Engine::Input::Touches()) {
        if (touch.Phase == Engine::TouchPhase::Began && !dragging) {
            const Engine::Rect window = viewport->GetComponent<Engine::RectTransform>()->CanvasRect();
            const Platform::Vec2 at = canvas->ScreenToCanvas(touch.Position);
            if (at.x >= window.x && at.x <= window.x + window.width && at.y >= window.y &&
                at.y <= window.y + window.height) {
                // One finger owns the drag until it lifts; other touches are skipped by the finger
                // check below.
                dragging = true;
                dragged = false;
                dragDistance = 0;
                finger = touch.FingerId;
                velocity = 0;
            }
            continue;
        }
        if (!dragging || touch.FingerId != finger) {
            continue;
        }
        // The path follows the finger: a finger moving down shows the levels above (in the window's
        // own pixels, which a grown window draws larger).
        const float grown = std::max(viewport->LocalScale().y, 0.01f);
        const float down = (canvas->ScreenToCanvas(touch.Position).y -
                            canvas->ScreenToCanvas(touch.Position - touch.DeltaPosition).y) /
                           grown;
        // Movement adds up in both directions, so 15 one way and 10 back makes 25 and passes the
        // default threshold of 24. Until then the path stays still, and the movement held back is
        // not made up afterwards.
        dragDistance += std::fabs(down);
        if (dragDistance > dragThreshold) {
            dragged = true;
        }
        if (dragged) {
            // A steady 10 pixels per frame at 60 frames a second is 600 a second; the smoothed
            // speed climbs from 0 to 240, then 384.
            SetScroll(scroll + down);
            // The flick's speed, smoothed over the last few frames.
            velocity = velocity * 0.6f + (down / seconds) * 0.4f;
        }
        if (touch.Phase == Engine::TouchPhase::Ended || touch.Phase == Engine::TouchPhase::Cancelled) {
            // `dragged` is left set here, so the click that comes with this release is still
            // refused by OnNodeClicked. The speed also stays, and carries the flick on below.
            dragging = false;
            if (!dragged) {
                velocity = 0;
            }
        } else if (touch.Phase == Engine::TouchPhase::Stationary) {
            // Together with the smoothing above, a finger held still keeps 0.3 of the speed per
            // frame, 1000 falling to 300 and then 90, so pausing before letting go stops the
            // flick.
            velocity *= 0.5f;
        }
    }
    const float wheel = Engine::Input::MouseScrollDelta().y;
    if (wheel != 0) {
        velocity = 0;
        SetScroll(scroll + wheel * wheelStep);
    }
    if (!dragging && velocity != 0) {
        SetScroll(scroll + velocity * seconds);
        // The exponential makes the slowdown independent of the frame rate: at the default
        // friction about 1% of the speed is left after a second.
        velocity *= std::exp(-friction * seconds);
        // Checked after the move, so a flick that starts at one end of the path can still leave
        // it.
        if (std::fabs(velocity) < 20 || scroll <= 0 || scroll >= maxScroll) {
            velocity = 0;
        }
    }
    if (dragging || velocity != 0) {
        Engine::Application::KeepAwake(0.1);
    }
}

void LevelMap::OnNodeClicked(int index) {
    // The range is checked before StateOf is asked. The state is read afresh from the player's
    // progress, not from what the node was last painted with.
    if (dragged || index < 0 || index >= NodeCount() || StateOf(index) == NodeState::Locked) {
        return;
    }
    if (preview && popupHandler) {
        // The preview is given its level before the popup opens; if either pointer is unset, the
        // tap does nothing.
        preview->Show(index);
        popupHandler->Open(PopupName::LevelPreview);
    }
}
