#include "game/screens/InfoView.h"

#include "logic/core/GameInfo.h"
#include "logic/core/Settings.h"
#include "logic/persistence/Player.h"
#include "platform/services/TextFormat.h"

void InfoView::Awake() {
    subscription = ScopedSubscription(ChangeEventOf(GameInfo::Moves), this, &InfoView::OnMovesChanged);
}

void InfoView::Start() {
    if (levelText) {
        levelText->SetText(Platform::Format("LV {0}", Settings::Player().LevelView()));
    }
    OnMovesChanged(GameInfo::Moves->Value());
}

void InfoView::OnMovesChanged(const int& moves) {
    if (movesAmountText) {
        movesAmountText->SetText(Platform::Format("{0}", moves));
    }
}
