#pragma once

#include <vector>

#include "game/board/BoardSettle.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/services/Events.h"

class BoardTileView;
class RunContext;

// While the board is at rest in play, every group large enough to make a super element shows which
// one on its tiles (the tile views' hint badges); a tap that matches hides them until the board has
// settled again. Off when the player turned hints off in the settings.
class SuperHints : public Engine::Component {
public:
    explicit SuperHints(RunContext& run) : run(run), settle(run) {}

    // Which size table applies: the blast rules' (5 and more) or the standard ones (4 and more).
    bool blastRules = true;
    // Groups smaller than this are not looked at (the smallest that makes anything).
    int smallestGroup = 4;

    bool Shown() const { return shown; }
    void Show();
    void Hide();

    void OnMatches(const std::vector<MatchCore::Match>& matches);

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    RunContext& run;
    BoardSettle settle;
    ScopedSubscription matchesSubscription;
    std::vector<Engine::Ref<BoardTileView>> hinted;
    bool shown = false;
};
