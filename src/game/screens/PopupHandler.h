#pragma once

#include <memory>
#include <vector>

#include "game/screens/Popup.h"
#include "logic/core/GameStates.h"
#include "platform/engine/Component.h"
#include "platform/services/Events.h"

class TutorialGate;

// Opens the scene's panels by name: every opening pauses the game, every closing through a panel's
// own close button resumes it, in the state the pause interrupted (the tutorial goes on where it was,
// the target preview stays until its Start is pressed).
class PopupHandler : public Engine::Component {
public:
    std::vector<Popup*> popups;
    // The scene's game state that the panels pause and resume (the run's in the game scene, the
    // menu's own there); none: the panels change no state.
    std::shared_ptr<ObservableValue<GameStates>> gameState;
    // The run's tutorial gate in the game scene: a pause that interrupted a tutorial which has since
    // ended resumes play.
    const TutorialGate* tutorialGate = nullptr;

    void Open(PopupName name);
    void OnClose();
    // Makes `state` the one the game goes back to when the open panels close (the preview's slide-out
    // ending under the pause dialog starts play only when the dialog closes).
    void ResumeIn(GameStates state) { interrupted = state; }
    // True while a panel holds the game state paused.
    bool IsPaused() const { return gameState && gameState->Value() == GameStates::Paused; }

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
