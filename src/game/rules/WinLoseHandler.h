#pragma once

#include "platform/engine/Component.h"
#include "platform/services/Events.h"

class PopupHandler;
class RunContext;

// Answers the end of a level: the sound, the panel, the analytics report, the saved progress and the
// level to play next.
class WinLoseHandler : public Engine::Component {
public:
    explicit WinLoseHandler(RunContext& run) : run(run) {}

    PopupHandler* popupHandler = nullptr;

    void OnWin();
    // The number the last win's level was shown with, taken before its progress was saved (the win
    // panel opens after the finale, when the progress names the next level); 0 before any win.
    static int WonLevelNumber() { return wonLevelNumber; }
    // Whether the last win was a replay that beat its level's recorded stars.
    static bool WonNewBest() { return wonNewBest; }
    void OnLose();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OpenWinPanel();

    ScopedSubscription winSubscription;
    ScopedSubscription finaleSubscription;
    bool pickedWin = false;
    static inline int wonLevelNumber = 0;
    static inline bool wonNewBest = false;
    ScopedSubscription loseSubscription;

    RunContext& run;
};
