/*
 * Writes the level name once in Start and the moves on every change event; Start also calls the
 * handler itself, so the number shows before the first move.
 */
#include "game/screens/InfoView.h"

#include "logic/core/LevelSelector.h"
#include "logic/core/RunContext.h"
#include "platform/services/TextFormat.h"

void InfoView::Awake() {
    subscription = ScopedSubscription(ChangeEventOf(run.Info.Moves), this, &InfoView::OnMovesChanged);
}

void InfoView::Start() {
    if (levelText) {
        levelText->SetText(LevelSelector::ShownLevelName(run.PlayedLevel().get(), "LV"));
    }
    OnMovesChanged(run.Info.Moves->Value());
}

void InfoView::OnMovesChanged(const int& moves) {
    if (movesAmountText) {
        movesAmountText->SetText(Platform::Format("{0}", moves));
    }
}
