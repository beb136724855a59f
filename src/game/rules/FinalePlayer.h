#pragma once

#include "logic/levels/PackName.h"
#include "platform/engine/Component.h"
#include "platform/services/Events.h"

class LevelSession;
class TileDatabase;
struct FinaleRocket;
class RunContext;

// Shows the finale the run plays after a win with moves left: the next rocket waits on its tile, then
// fires along its line, the line's tiles crush and new ones take their cells, while the moves count
// down and the score counts up (their own views follow the run's values). A tap skips to the end:
// the run fires every rocket left at once and the board shows the tiles they leave.
class FinalePlayer : public Engine::Component {
public:
    explicit FinalePlayer(RunContext& run) : run(run) {}

    const TileDatabase* tileDatabase = nullptr;

    // Rockets shown so far (fired or skipped).
    int RocketsShown() const { return shown; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnWin();
    void OnRocket(const int& index);
    void OnEnded();
    void Show(const FinaleRocket& rocket, bool effects);
    void MarkNext();

    LevelSession* session = nullptr;
    PackName pack = PackName::Colors;
    int shown = 0;
    ScopedSubscription winSubscription;
    ScopedSubscription rocketSubscription;
    ScopedSubscription endSubscription;

    RunContext& run;
};
