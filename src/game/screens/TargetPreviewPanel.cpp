#include "game/screens/TargetPreviewPanel.h"

#include "logic/core/RunContext.h"
#include "logic/levels/LevelSelector.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Tweens.h"
#include "platform/services/TextFormat.h"

void TargetPreviewPanel::Awake() {
    if (startButton) {
        startButton->OnClick().AddListener([this] { OnStartClicked(); });
    }
}

void TargetPreviewPanel::Start() {
    if (levelText) {
        levelText->SetText(Platform::Format("LEVEL {0}", LevelSelector::ShownLevelNumber()));
    }
    if (movesAmountText) {
        movesAmountText->SetText(Platform::Format("{0} MOVES", RunContext::Current().Info.Moves->Value()));
    }
    // The slide is measured in canvas units: one reference width is the whole screen width.
    width = 1080;
    if (panel) {
        panel->AnchoredPosition = {-static_cast<float>(width), 0};
        sequence = Engine::Tweens::NewSequence();
        sequence.Append(Engine::Tweens::AnchorPosX(*panel, 0, timeToFly).SetEase(Engine::Ease::OutCubic));
        sequence.SetLink(Owner());
    }
}

void TargetPreviewPanel::OnStartClicked() {
    if (sequence.IsValid()) {
        sequence.Kill(false);
    }
    PlayBackAnimation();
}

void TargetPreviewPanel::PlayBackAnimation() {
    if (!panel) {
        ActivateGame();
        return;
    }
    if (startButton) {
        startButton->Interactable = false;
    }
    Engine::Tweens::NewSequence()
        .Append(Engine::Tweens::AnchorPosX(*panel, static_cast<float>(width), timeToFly)
                    .SetEase(Engine::Ease::InCubic))
        .AppendCallback([this] { ActivateGame(); })
        .SetLink(Owner());
}

void TargetPreviewPanel::ActivateGame() {
    if (RunContext::Current().Info.GameState->Value() == GameStates::Paused && popupHandler) {
        popupHandler->ResumeIn(GameStates::Started);
    } else {
        RunContext::Current().Info.GameState->SetValue(GameStates::Started);
    }
    Owner().SetActive(false);
}
