#include "game/rules/WinLoseHandler.h"

#include "game/screens/PopupHandler.h"
#include "logic/analytics/AnalyticsLog.h"
#include "logic/audio/AudioPlayer.h"
#include "logic/core/GameInfo.h"
#include "logic/core/LevelSelector.h"
#include "logic/core/RunContext.h"
#include "logic/core/Settings.h"
#include "logic/persistence/Player.h"
#include "logic/rules/StarRating.h"
#include "logic/session/LevelSession.h"
#include "platform/services/Log.h"

void WinLoseHandler::Awake() {
    winSubscription = ScopedSubscription(run.Events.Win, this, &WinLoseHandler::OnWin);
    loseSubscription = ScopedSubscription(run.Events.Lose, this, &WinLoseHandler::OnLose);
}

void WinLoseHandler::OnDestroy() {
    winSubscription.Reset();
    loseSubscription.Reset();
    finaleSubscription.Reset();
}

void WinLoseHandler::OnWin() {
    run.Sounds.PlaySound(SoundEvent::Win);
    const auto& level = run.PlayedLevel();
    // Played out of order: the progress and the analytics stay as they were; Next goes on with the
    // row after it.
    pickedWin = level && level->Picked();
    won = WinResult{LevelSelector::ShownLevelNumber(level.get()), false};
    LevelSession* session = run.Container.Session;
    // The stars count the finale's score, drawn with the win.
    const int score = session ? session->FinalScore() : run.Info.Score->Value();
    const int stars = level ? StarRating::ForLevel(*level).Stars(score) : 0;
    if (level && level->IsReplay()) {
        // A won level again: only a better result is kept; the play order and the analytics stay.
        won.NewBest = Settings::Player().RecordReplay(level->ReplayIndex(), stars);
    } else if (!pickedWin) {
        AnalyticsLog::LevelEnd(Settings::Player().Level());
        Settings::Player().IncreaseLevel(stars);
    }
    // The panel waits for the finale, which plays the moves left.
    if (session && session->FinalePlaying()) {
        finaleSubscription = ScopedSubscription(session->FinaleEnded, this, &WinLoseHandler::OpenWinPanel);
    } else {
        OpenWinPanel();
    }
}

void WinLoseHandler::OpenWinPanel() {
    finaleSubscription.Reset();
    if (winPanel) {
        winPanel->Give(won);
    }
    if (popupHandler) {
        popupHandler->Open(PopupName::Win);
    }
    // The panel shows the level won; then the level to play next is chosen for its Next button.
    if (!nextLevel) {
        return;
    }
    if (pickedWin) {
        nextLevel->PickNextLevel();
    } else {
        nextLevel->SelectLevel();
    }
}

void WinLoseHandler::OnLose() {
    run.Sounds.PlaySound(SoundEvent::Lose);
    const auto& level = run.PlayedLevel();
    if (!level) {
        Log::Error("Player: no level is being played; the lost level is not saved");
    } else if (!level->Picked() && !level->IsReplay()) {
        Settings::Player().SaveLostLevel(level->Id());
    }
    if (popupHandler) {
        popupHandler->Open(PopupName::Lose);
    }
}
