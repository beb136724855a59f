#include "game/screens/PopupHandler.h"

#include "logic/core/GameInfo.h"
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
    if (GameInfo::GameState) {
        GameInfo::GameState->SetValue(GameStates::Started);
    }
}
