#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/services/Events.h"

class RunContext;

// Says the state of play to a screen reader (the platform's live region): the moves left and what is
// still to collect after each move, and the end of the level.
class PlayAnnouncer : public Engine::Component {
public:
    explicit PlayAnnouncer(RunContext& run) : run(run) {}

    // What is still to collect and the moves left, as one line ("24 moves left. To collect: 6 red,
    // 2 blue"); "All collected" once nothing is.
    std::string MovesLine(int moves) const;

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

    RunContext& run;
};
