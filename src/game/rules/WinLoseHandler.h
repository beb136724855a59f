#pragma once

#include "platform/engine/Component.h"
#include "platform/services/Events.h"

class PopupHandler;

// Answers the end of a level: the sound, the panel, the analytics report, the saved progress and the
// level to play next.
class WinLoseHandler : public Engine::Component {
public:
    PopupHandler* popupHandler = nullptr;

    void OnWin();
    void OnLose();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    ScopedSubscription winSubscription;
    ScopedSubscription loseSubscription;
};
