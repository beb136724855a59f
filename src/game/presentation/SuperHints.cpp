/*
 * Marks every large enough group on the settled board with the super element it would make, and
 * takes the marks away when play moves on. Update is the switch: it calls Show once play has
 * started, the setting is on and the board has settled, and Hide when the state leaves play. A
 * match event hides at once. The shown flag keeps the board search from running every frame, and
 * hinted remembers which views to clear.
 */
#include "game/presentation/SuperHints.h"

#include "game/presentation/BoardTileView.h"
#include "logic/board/GridModel.h"
#include "logic/board/MatchFinder.h"
#include "logic/board/super/SuperElementsCreator.h"
#include "logic/core/GameEvents.h"
#include "logic/core/GameInfo.h"
#include "logic/core/RunContext.h"
#include "logic/core/Settings.h"
#include "logic/persistence/LocalSettings.h"
#include "logic/session/LevelSession.h"
#include "platform/engine/Time.h"

void SuperHints::Awake() {
    settle.Start();
    matchesSubscription = ScopedSubscription(run.Events.Matches, this, &SuperHints::OnMatches);
}

void SuperHints::OnDestroy() {
    settle.Stop();
    matchesSubscription.Reset();
}

void SuperHints::OnMatches(const std::vector<MatchCore::Match>&) {
    Hide();
}

void SuperHints::Update() {
    const GameStates state = run.Info.GameState->Value();
    // After a win the finale marks its rockets' tiles; the board's groups no longer matter.
    const LevelSession* session = run.Container.Session;
    if (session && session->Finale()) {
        if (shown) {
            Hide();
        }
        // Leaving here also keeps Show from running, whose badges would mix with the rockets'
        // marks.
        return;
    }
    // A pause keeps badges that are already up but brings up no new ones, since showing needs
    // Started.
    if (shown && state != GameStates::Started && state != GameStates::Paused) {
        Hide();  // the tutorial shows its own group
    } else if (!shown && state == GameStates::Started && Settings::LocalSettings().ShowSuperHints() &&
               settle.IsSettled(Engine::Time::Now())) {
        Show();
    }
}

void SuperHints::Show() {
    Hide();
    // Set before the checks below, so a missing model or finder is not tried again each frame.
    shown = true;
    const MatchCore::GridModel* model = run.Container.Model;
    MatchCore::MatchFinder* finder = run.Container.MatchFinder;
    if (!model || !finder) {
        return;
    }
    // Every group a tap on a plain tile would blast, each once.
    std::vector<char> seen(static_cast<size_t>(model->Rows() * model->Columns()), 0);
    for (int row = 0; row < model->Rows(); ++row) {
        for (int column = 0; column < model->Columns(); ++column) {
            const auto& tile = model->Tiles(row, column);
            if (!tile || tile->SuperElement() || seen[static_cast<size_t>(row * model->Columns() + column)]) {
                continue;
            }
            const MatchCore::Match group = finder->FindNoSuper(row, column);
            for (const auto& member : group.Tiles) {
                // Cells are flattened row by row: with 9 columns, (2, 3) is 2 * 9 + 3 = 21.
                // Marking comes before the size test, so a small group is not searched again from
                // its other tiles.
                seen[static_cast<size_t>(member->Row() * model->Columns() + member->Column())] = 1;
            }
            if (group.Count() < smallestGroup) {
                continue;
            }
            const auto kind = SuperElements::SuperElementsCreator::KindFor(group, blastRules);
            // A group can reach smallestGroup and still make nothing under the size table that
            // blastRules picks.
            if (!kind) {
                continue;
            }
            for (BoardTileView* view : BoardTileView::FindViews(group.Tiles)) {
                view->ShowHint(*kind);
                hinted.emplace_back(view);
            }
        }
    }
}

void SuperHints::Hide() {
    for (const auto& view : hinted) {
        // A view may be gone by the time its badge comes off, so each reference is checked first.
        if (BoardTileView* alive = view.Get()) {
            alive->HideHint();
        }
    }
    hinted.clear();
    shown = false;
}
