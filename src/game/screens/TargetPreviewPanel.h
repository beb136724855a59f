#pragma once

#include "game/screens/CustomButton.h"
#include "platform/engine/Component.h"
#include "platform/engine/Label.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Tween.h"

// Slides in with the level and its moves; Start slides it out and only then starts play.
class TargetPreviewPanel : public Engine::Component {
public:
    Engine::RectTransform* panel = nullptr;
    Engine::Label* levelText = nullptr;
    Engine::Label* movesAmountText = nullptr;
    CustomButton* startButton = nullptr;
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
};
