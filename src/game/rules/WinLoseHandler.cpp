#include "game/rules/WinLoseHandler.h"

#include "game/screens/PopupHandler.h"
#include "logic/analytics/AnalyticsLog.h"
#include "logic/audio/AudioPlayer.h"
#include "logic/core/GameEvents.h"
#include "logic/core/Settings.h"
#include "logic/levels/LevelSelector.h"
#include "logic/persistence/Player.h"

void WinLoseHandler::Awake() {
    winSubscription = ScopedSubscription(GameEvents::Win, this, &WinLoseHandler::OnWin);
    loseSubscription = ScopedSubscription(GameEvents::Lose, this, &WinLoseHandler::OnLose);
}

void WinLoseHandler::OnDestroy() {
    winSubscription.Reset();
    loseSubscription.Reset();
}

void WinLoseHandler::OnWin() {
    AudioPlayer::PlaySound(SoundEvent::Win);
    if (popupHandler) {
        popupHandler->Open(PopupName::Win);
    }
    AnalyticsLog::LevelEnd(Settings::Player().Level());
    Settings::Player().IncreaseLevel();
    LevelSelector::SelectLevel();
}

void WinLoseHandler::OnLose() {
    AudioPlayer::PlaySound(SoundEvent::Lose);
    Settings::Player().SaveLostLevel();
    if (popupHandler) {
        popupHandler->Open(PopupName::Lose);
    }
}
