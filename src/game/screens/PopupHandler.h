#pragma once

#include <vector>

#include "game/screens/Popup.h"
#include "logic/core/GameStates.h"
#include "platform/engine/Component.h"
#include "platform/services/Events.h"

// Opens the scene's panels by name: every opening pauses the game, every closing through a panel's
// own close button resumes it, in the state the pause interrupted (the tutorial goes on where it was,
// the target preview stays until its Start is pressed).
class PopupHandler : public Engine::Component {
public:
    std::vector<Popup*> popups;

    void Open(PopupName name);
    void OnClose();
    // Makes `state` the one the game goes back to when the open panels close (the preview's slide-out
    // ending under the pause dialog starts play only when the dialog closes).
    void ResumeIn(GameStates state) { interrupted = state; }

    // Raised with the name of every panel opened (the launcher prints it).
    static inline SimpleEvent<PopupName> Opened;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<std::pair<Engine::Ref<Popup>, Engine::ListenerId>> listeners;
    // The state the first of the open panels interrupted.
    GameStates interrupted = GameStates::Started;
};
