#include "game/screens/InfoView.h"

#include "logic/core/GameInfo.h"
#include "logic/levels/LevelSelector.h"
#include "platform/services/TextFormat.h"

void InfoView::Awake() {
    subscription = ScopedSubscription(ChangeEventOf(GameInfo::Moves), this, &InfoView::OnMovesChanged);
}

void InfoView::Start() {
    if (levelText) {
        levelText->SetText(Platform::Format("LV {0}", LevelSelector::ShownLevelNumber()));
    }
    OnMovesChanged(GameInfo::Moves->Value());
}

void InfoView::OnMovesChanged(const int& moves) {
    if (movesAmountText) {
        movesAmountText->SetText(Platform::Format("{0}", moves));
    }
}
