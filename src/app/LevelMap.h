#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/screens/CustomButton.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Label.h"
#include "platform/engine/RectTransform.h"

class LevelPreviewPanel;

// The pack whose look a level row has on the map and its preview (the first pack for a row naming none).
std::string LevelMapPackFolder(const std::string& packText);
class LevelCatalog;
class PopupHandler;

// The main menu's level map: the levels of the configuration in force as a winding path from the bottom
// up, a chapter banner wherever the tile pack changes, each node in its pack's look. Won levels show
// their best stars, the next one is open and marked, later ones are locked. Scrolls by touch (with
// inertia after a flick) and by the mouse wheel; starts on the current level. Nodes off the map's window
// are switched off, and nothing is allocated once the map is built.
class LevelMap : public Engine::Component {
public:
    // The map shows the levels in force in `levels`, which outlives it.
    explicit LevelMap(const LevelCatalog& levels) : levels(levels) {}

    enum class NodeState : std::uint8_t { Locked, Open, Won };

    // The map's window on the canvas; the path is built inside it.
    Engine::GameObject* viewport = nullptr;
    LevelPreviewPanel* preview = nullptr;
    PopupHandler* popupHandler = nullptr;
    // Layout and feel, in reference pixels (and per second).
    float nodeSpacing = 215;
    float chapterGap = 170;
    float amplitude = 270;
    float wheelStep = 140;
    float friction = 4.5f;     // inertia lost per second (exponential)
    float dragThreshold = 24;  // a press that moves farther is a scroll, not a tap
    float edgeMargin = 95;     // a node shows while its centre is this far inside the window

    int NodeCount() const { return static_cast<int>(nodes.size()); }
    NodeState StateOf(int index) const;
    // Stars shown under a won node (its best; a level won before stars were kept shows none).
    int ShownStars(int index) const;
    // The node the path marks: the next level to play, or the last one when every level is won.
    int CurrentIndex() const { return current; }
    bool IsShown(int index) const;
    // How far the path is scrolled (reference pixels from its bottom) and the range it may take.
    float Scroll() const { return scroll; }
    float MaxScroll() const { return maxScroll; }
    void SetScroll(float value);
    // Whether the node's centre lies inside the window at the current scroll.
    bool IsInWindow(int index) const;
    bool Moving() const { return dragging || velocity != 0; }
    const std::string& NodeName(int index) const { return nodes[static_cast<size_t>(index)].name; }

    // A tap on a node: an open or won level shows its preview; a locked one does nothing.
    void OnNodeClicked(int index);

protected:
    void Start() override;
    void Update() override;

private:
    struct Node {
        std::string name;
        Engine::GameObject* object = nullptr;
        Engine::Button* button = nullptr;
        Engine::Image* plate = nullptr;
        Engine::Image* tile = nullptr;
        Engine::Label* number = nullptr;
        Engine::GameObject* stars[3] = {nullptr, nullptr, nullptr};
        Engine::GameObject* marker = nullptr;
        float y = 0;
        bool shown = true;
    };
    struct Decoration {
        Engine::GameObject* object = nullptr;
        float y = 0;
        bool shown = true;
    };

    void Build();
    void ShowStates();
    void ReadInput(double dt);
    void Cull();
    float WindowHeight() const;
    static bool Shown(float yInWindow, float height, float margin);

    const LevelCatalog& levels;
    std::vector<Node> nodes;
    std::vector<Decoration> decorations;
    Engine::RectTransform* content = nullptr;
    Engine::Canvas* canvas = nullptr;
    int current = 0;
    float scroll = 0;
    float maxScroll = 0;
    float pathLength = 0;  // from the first node to the top of the path
    float culledAt = -1;
    float velocity = 0;
    bool dragging = false;
    bool dragged = false;
    std::int64_t finger = 0;
    float dragDistance = 0;
};
