#pragma once

#include <vector>

#include "game/screens/CustomButton.h"
#include "game/screens/Popup.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Label.h"

class LevelSelector;
class SceneLoader;

// A level of the map before it is played: its number, its objectives, its moves and the best stars won on
// it; Play plays it (a won level again, for more stars, out of the play order), Close goes back to the map.
class LevelPreviewPanel : public Popup {
public:
    // Shows the levels of `next`'s catalog and chooses the one played with it; both outlive the panel.
    explicit LevelPreviewPanel(LevelSelector& next) : next(next) {}

    struct Objective {
        Engine::GameObject* object = nullptr;
        Engine::Image* icon = nullptr;
        Engine::Label* count = nullptr;
    };

    Engine::Label* title = nullptr;
    Engine::Label* movesText = nullptr;
    Engine::Label* bestText = nullptr;
    std::vector<Objective> objectives;
    float entrySpacing = 138;  // between the middles of the objectives shown
    std::vector<Engine::GameObject*> stars;
    CustomButton* playButton = nullptr;
    CustomButton* closeButton = nullptr;
    SceneLoader* sceneLoader = nullptr;

    // Fills the panel for the level at this index of the play order.
    void Show(int index);
    int ShownIndex() const { return shown; }
    void OnPlayClicked();

protected:
    void Awake() override;

private:
    LevelSelector& next;
    int shown = -1;
};
