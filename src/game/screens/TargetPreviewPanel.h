#pragma once

#include "game/screens/CustomButton.h"
#include "game/screens/PopupHandler.h"
#include "platform/engine/Component.h"
#include "platform/engine/Label.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Tween.h"

class RunContext;

// Slides in with the level and its moves; Start slides it out and only then starts play. Until then the
// game stays in its preparing state, also across a pause dialog opened over the panel.
class TargetPreviewPanel : public Engine::Component {
public:
    explicit TargetPreviewPanel(RunContext& run) : run(run) {}

    Engine::RectTransform* panel = nullptr;
    Engine::Label* levelText = nullptr;
    Engine::Label* movesAmountText = nullptr;
    CustomButton* startButton = nullptr;
    // The scene's panels: a slide-out that ends under the pause dialog leaves play to start when the
    // dialog closes.
    PopupHandler* popupHandler = nullptr;
    float timeToFly = 0.75f;

    void OnStartClicked();
    void PlayBackAnimation();
    void ActivateGame();

protected:
    void Awake() override;
    void Start() override;

private:
    Engine::Sequence sequence;
    int width = 0;

    RunContext& run;
};
