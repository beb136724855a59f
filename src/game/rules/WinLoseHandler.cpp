#include "game/rules/WinLoseHandler.h"

#include "game/screens/PopupHandler.h"
#include "logic/analytics/AnalyticsLog.h"
#include "logic/audio/AudioPlayer.h"
#include "logic/core/GameInfo.h"
#include "logic/core/RunContext.h"
#include "logic/core/Settings.h"
#include "logic/levels/LevelSelector.h"
#include "logic/persistence/Player.h"
#include "logic/rules/StarRating.h"

void WinLoseHandler::Awake() {
    winSubscription = ScopedSubscription(RunContext::Current().Events.Win, this, &WinLoseHandler::OnWin);
    loseSubscription = ScopedSubscription(RunContext::Current().Events.Lose, this, &WinLoseHandler::OnLose);
}

void WinLoseHandler::OnDestroy() {
    winSubscription.Reset();
    loseSubscription.Reset();
}

void WinLoseHandler::OnWin() {
    RunContext::Current().Sounds.PlaySound(SoundEvent::Win);
    if (popupHandler) {
        popupHandler->Open(PopupName::Win);
    }
    const auto& level = RunContext::Current().PlayedLevel();
    if (level && level->Picked()) {
        // Played out of order: the progress and the analytics stay as they were; Next goes on
        // with the row after it.
        LevelSelector::PickNextLevel();
        return;
    }
    const int stars =
        level ? StarRating::ForLevel(*level).Stars(RunContext::Current().Info.Score->Value()) : 0;
    if (level && level->IsReplay()) {
        // A won level again: only a better result is kept; the play order and the analytics stay.
        Settings::Player().RecordReplay(level->ReplayIndex(), stars);
        LevelSelector::SelectLevel();
        return;
    }
    AnalyticsLog::LevelEnd(Settings::Player().Level());
    Settings::Player().IncreaseLevel(stars);
    LevelSelector::SelectLevel();
}

void WinLoseHandler::OnLose() {
    RunContext::Current().Sounds.PlaySound(SoundEvent::Lose);
    const auto& level = RunContext::Current().PlayedLevel();
    if (!level || (!level->Picked() && !level->IsReplay())) {
        Settings::Player().SaveLostLevel();
    }
    if (popupHandler) {
        popupHandler->Open(PopupName::Lose);
    }
}
