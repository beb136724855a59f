#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/services/Events.h"

// Says the state of play to a screen reader (the platform's live region): the moves left and what is
// still to collect after each move, and the end of the level.
class PlayAnnouncer : public Engine::Component {
public:
    // What is still to collect and the moves left, as one line ("24 moves left. To collect: 6 red,
    // 2 blue"); "All collected" once nothing is.
    static std::string MovesLine(int moves);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnMoves(const int& moves);
    void OnWin();
    void OnLose();

    ScopedSubscription movesSubscription;
    ScopedSubscription winSubscription;
    ScopedSubscription loseSubscription;
};
