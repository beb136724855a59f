#pragma once

#include "game/screens/PopupName.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"

// A modal panel. Its object starts switched off; the popup handler opens it by name.
class Popup : public Engine::Component {
public:
    PopupName Name = PopupName::Pause;

    Engine::Event<>& OnClose() { return onClose; }

    void Open() { Owner().SetActive(true); }
    // Switches the panel off, then tells whoever listens (the handler resumes the game).
    void Close() {
        Owner().SetActive(false);
        onClose.Invoke();
    }

private:
    Engine::Event<> onClose;
};
