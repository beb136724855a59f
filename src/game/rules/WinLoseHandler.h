#pragma once

#include "game/screens/WinPanel.h"
#include "platform/engine/Component.h"
#include "platform/services/Events.h"

class LevelSelector;
class PopupHandler;
class RunContext;

// Answers the end of a level: the sound, the panel, the analytics report, the saved progress and the
// level to play next.
class WinLoseHandler : public Engine::Component {
public:
    explicit WinLoseHandler(RunContext& run) : run(run) {}

    PopupHandler* popupHandler = nullptr;
    // Given the win's result before it opens.
    WinPanel* winPanel = nullptr;
    // Where the level to play next is chosen once the level is won.
    LevelSelector* nextLevel = nullptr;

    void OnWin();
    void OnLose();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OpenWinPanel();

    ScopedSubscription winSubscription;
    ScopedSubscription finaleSubscription;
    bool pickedWin = false;
    WinResult won;
    ScopedSubscription loseSubscription;

    RunContext& run;
};
