/*
 * Turns the game's win and lose events into a sound, a popup and a change of progress. The
 * subscriptions taken in Awake last until OnDestroy resets them. Both handlers go on without a
 * popup handler.
 */
#include "rules/WinLoseHandler.h"

#include "app/AnalyticsLog.h"
#include "audio/AudioPlayer.h"
#include "core/GameEvents.h"
#include "core/Settings.h"
#include "levels/LevelSelector.h"
#include "persistence/Player.h"
#include "screens/PopupHandler.h"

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
    // The level is logged before IncreaseLevel, or the log would name the next one; SelectLevel
    // runs last, once the progress has moved on.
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
