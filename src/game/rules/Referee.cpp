#include "game/rules/Referee.h"

#include "logic/core/GameEvents.h"
#include "logic/core/GameInfo.h"
#include "logic/core/Settings.h"
#include "logic/levels/Level.h"
#include "logic/rules/UniqueReferee.h"

Referee::Referee() {
    RegisterInvokable("CheckWinCondition", &Referee::CheckWinCondition);
    RegisterInvokable("CheckLoseCondition", &Referee::CheckLoseCondition);
}

void Referee::Awake() {
    tileMatchSubscription = ScopedSubscription(GameEvents::TileViewMatch, this, &Referee::OnTileMatch);
    afterMatchSubscription = ScopedSubscription(GameEvents::AfterMatch, this, &Referee::OnAfterMatch);
    movesSubscription = ScopedSubscription(ChangeEventOf(GameInfo::Moves), this, &Referee::OnMovesChanged);
}

void Referee::Start() {
    const auto& level = Settings::Level();
    referee =
        std::make_unique<UniqueReferee>(level ? level->TargetDistribution() : std::vector<std::int32_t>{});
    GameInfo::Moves->SetValue(level ? level->Moves() : GameInfo::Moves->Value());
}

void Referee::OnDestroy() {
    tileMatchSubscription.Reset();
    afterMatchSubscription.Reset();
    movesSubscription.Reset();
}

void Referee::OnTileMatch(TileView* const& tile) {
    if (referee && tile) {
        referee->OnTileMatch(tile);
    }
}

void Referee::OnAfterMatch() {
    Invoke("CheckWinCondition", WinCheckDelay);
}

void Referee::OnMovesChanged(const int&) {
    Invoke("CheckLoseCondition", LoseCheckDelay);
}

void Referee::CheckWinCondition() {
    if (referee && referee->WinCondition()) {
        GameEvents::Win->Invoke();
    }
}

void Referee::CheckLoseCondition() {
    if (!referee) {
        return;
    }
    if (referee->WinCondition()) {
        GameEvents::Win->Invoke();
        return;
    }
    if (GameInfo::Moves->Value() > 0) {
        return;
    }
    GameEvents::Lose->Invoke();
}
