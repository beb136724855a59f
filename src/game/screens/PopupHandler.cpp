#include "game/screens/PopupHandler.h"

#include "logic/core/RunContext.h"
#include "logic/core/TutorialGate.h"
#include "platform/services/Log.h"
#include "platform/services/TextFormat.h"

void PopupHandler::Awake() {
    for (Popup* popup : popups) {
        if (popup) {
            listeners.emplace_back(popup, popup->OnClose().AddListener([this] { OnClose(); }));
        }
    }
}

void PopupHandler::OnDestroy() {
    for (auto& [popup, id] : listeners) {
        if (Popup* alive = popup.Get()) {
            alive->OnClose().RemoveListener(id);
        }
    }
    listeners.clear();
}

void PopupHandler::Open(PopupName name) {
    if (gameState) {
        if (gameState->Value() != GameStates::Paused) {
            interrupted = gameState->Value();
        }
        gameState->SetValue(GameStates::Paused);
    }
    for (Popup* popup : popups) {
        if (popup && popup->Name == name) {
            popup->Open();
            Opened.Invoke(name);
            return;
        }
    }
    Log::Warning(Platform::Format("Popup '{0}' not found", std::string(ToString(name))));
}

void PopupHandler::OnClose() {
    if (!gameState) {
        return;
    }
    // Back to what the pause interrupted: play, the tutorial where it was (unless it has ended), or
    // the target preview, which starts play only with its own Start button.
    const bool tutorialEnded =
        interrupted == GameStates::Tutorial && !(tutorialGate && tutorialGate->isActive);
    gameState->SetValue(tutorialEnded ? GameStates::Started : interrupted);
}
