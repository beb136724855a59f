/*
 * Shows the level's name and moves on a panel that slides in from the left, and hands the game
 * over to play when the player presses Start. The press stops the slide in, runs the slide out to
 * the right, and ends in ActivateGame, which changes the game state and switches the panel's owner
 * off. Without a panel, or under reduced motion, the press leads straight to ActivateGame.
 */
#include "game/screens/TargetPreviewPanel.h"

#include "logic/core/LevelSelector.h"
#include "logic/core/RunContext.h"
#include "platform/engine/Application.h"
#include "platform/engine/Canvas.h"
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
        levelText->SetText(LevelSelector::ShownLevelName(run.PlayedLevel().get(), "LEVEL"));
    }
    if (movesAmountText) {
        movesAmountText->SetText(Platform::Format("{0} MOVES", run.Info.Moves->Value()));
    }
    // The slide is measured in canvas units: it starts a whole canvas width to the left, off the screen.
    const Engine::Canvas* canvas = Owner().GetComponentInParent<Engine::Canvas>();
    width = canvas ? static_cast<int>(canvas->Size().x) : 1080;
    if (panel && Engine::Application::ReducedMotion()) {
        panel->AnchoredPosition = {0, 0};  // under reduced motion it appears in place
    } else if (panel) {
        panel->AnchoredPosition = {-static_cast<float>(width), 0};
        sequence = Engine::Tweens::NewSequence();
        sequence.Append(Engine::Tweens::AnchorPosX(*panel, 0, timeToFly).SetEase(Engine::Ease::OutCubic));
        sequence.SetLink(Owner());
    }
}

void TargetPreviewPanel::OnStartClicked() {
    // A press during the slide in would otherwise leave two tweens pulling the panel's x towards 0
    // and towards the full width.
    if (sequence.IsValid()) {
        sequence.Kill(false);
    }
    PlayBackAnimation();
}

void TargetPreviewPanel::PlayBackAnimation() {
    if (!panel || Engine::Application::ReducedMotion()) {
        ActivateGame();  // no slide off under reduced motion: play starts at once
        return;
    }
    if (startButton) {
        // Blocks a second press during the slide out, which would start another slide and call
        // ActivateGame twice.
        startButton->Interactable = false;
    }
    Engine::Tweens::NewSequence()
        .Append(Engine::Tweens::AnchorPosX(*panel, static_cast<float>(width), timeToFly)
                    .SetEase(Engine::Ease::InCubic))
        .AppendCallback([this] { ActivateGame(); })
        .SetLink(Owner());
}

void TargetPreviewPanel::ActivateGame() {
    // If the pause dialog opens during the slide out, the state is Paused when the slide ends.
    // Setting Started here would run the game under the dialog, so the handler is told to go to
    // Started when it closes.
    if (run.Info.GameState->Value() == GameStates::Paused && popupHandler) {
        popupHandler->ResumeIn(GameStates::Started);
    } else {
        run.Info.GameState->SetValue(GameStates::Started);
    }
    Owner().SetActive(false);
}
