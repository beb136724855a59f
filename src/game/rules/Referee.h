#pragma once

#include <memory>

#include "logic/rules/IReferee.h"
#include "platform/engine/Component.h"
#include "platform/services/Events.h"

// Decides when the level is won or lost: counts every matched tile's view against the objectives,
// checks for a win 1 s after each resolved batch and for a loss 2.5 s after each change of moves.
class Referee : public Engine::Component {
public:
    Referee();

    void OnTileMatch(TileView* const& tile);
    void OnAfterMatch();
    void OnMovesChanged(const int& moves);
    void CheckWinCondition();
    void CheckLoseCondition();

    IReferee* Rules() const { return referee.get(); }

    static constexpr double WinCheckDelay = 1.0;
    static constexpr double LoseCheckDelay = 2.5;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    std::unique_ptr<IReferee> referee;
    ScopedSubscription tileMatchSubscription;
    ScopedSubscription afterMatchSubscription;
    ScopedSubscription movesSubscription;
};
