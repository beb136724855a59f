/*
 * Collects vibration requests from matches, fired super elements and wins, and sends them to the
 * device as one call in LateUpdate. The handlers only raise `pending`, where zero means nothing to
 * do.
 */
#include "game/audio/Haptics.h"

#include <algorithm>

#include "game/presentation/BoardTileView.h"
#include "logic/core/GameEvents.h"
#include "logic/core/RunContext.h"
#include "logic/core/Settings.h"
#include "logic/persistence/LocalSettings.h"
#include "platform/engine/Application.h"

void Haptics::Awake() {
    superListener =
        BoardTileView::SuperFired.AddListener([this](MatchCore::TilePtr) { Ask(SuperMilliseconds); });
    matchesSubscription = ScopedSubscription(run.Events.Matches, this, &Haptics::OnMatches);
    winSubscription = ScopedSubscription(run.Events.Win, this, &Haptics::OnWin);
}

void Haptics::OnDestroy() {
    // Unlike the scoped subscriptions, this listener is tied to the component only by its id and
    // captures its pointer, so it is removed by hand.
    BoardTileView::SuperFired.RemoveListener(superListener);
    matchesSubscription.Reset();
    winSubscription.Reset();
}

void Haptics::OnMatches(const std::vector<MatchCore::Match>& matches) {
    if (!matches.empty()) {
        Ask(MatchMilliseconds);
    }
}

void Haptics::OnWin() {
    Ask(WinMilliseconds);
}

void Haptics::Ask(int milliseconds) {
    // The switch is read at each request: turned off in the pause dialog, the next move is silent.
    if (Settings::LocalSettings().VibrationOn()) {
        // Keeps the longest request: 20 for a match and 45 for a super element before the same
        // LateUpdate leave 45, in either order.
        pending = std::max(pending, milliseconds);
    }
}

void Haptics::LateUpdate() {
    if (pending > 0) {
        Engine::Application::Vibrate(pending);
        // Without the reset the same buzz would repeat every frame.
        pending = 0;
    }
}
