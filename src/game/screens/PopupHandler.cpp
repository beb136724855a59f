#include "game/screens/PopupHandler.h"

#include "logic/core/GameInfo.h"
#include "logic/rules/TutorialGate.h"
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
    if (GameInfo::GameState) {
        if (GameInfo::GameState->Value() != GameStates::Paused) {
            interrupted = GameInfo::GameState->Value();
        }
        GameInfo::GameState->SetValue(GameStates::Paused);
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
    if (!GameInfo::GameState) {
        return;
    }
    // Back to what the pause interrupted: play, the tutorial where it was (unless it has ended), or
    // the target preview, which starts play only with its own Start button.
    const bool tutorialEnded = interrupted == GameStates::Tutorial && !TutorialGate::isActive;
    GameInfo::GameState->SetValue(tutorialEnded ? GameStates::Started : interrupted);
}
