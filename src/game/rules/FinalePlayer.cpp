/*
 * Plays out the finale that can follow a win. OnWin takes the session and subscribes to its rocket
 * and end events. Each rocket event applies the rockets up to its index to the model and the views
 * and then marks the next one; the end event applies those left, without effects. The shown
 * counter says how many are done, so both paths go on from the same place and no rocket is applied
 * twice. A press while the finale plays asks the session to skip it.
 */
#include "game/rules/FinalePlayer.h"

#include "game/presentation/BlastEffects.h"
#include "game/presentation/BoardTileView.h"
#include "game/presentation/SuperHints.h"
#include "game/presentation/VFXEvents.h"
#include "logic/audio/AudioPlayer.h"
#include "logic/board/GridModel.h"
#include "logic/core/GameEvents.h"
#include "logic/core/RunContext.h"
#include "logic/core/Settings.h"
#include "logic/levels/Level.h"
#include "logic/levels/TileDatabase.h"
#include "logic/session/LevelSession.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"

namespace {

// Goes from the cell to its current tile and from there to the view; null means either an empty
// cell or a tile without a view.
BoardTileView* ViewAt(const MatchCore::GridModel& model, int row, int column) {
    const auto& tile = model.Tiles(row, column);
    if (!tile) {
        return nullptr;
    }
    const auto views = BoardTileView::FindViews({tile});
    return views.empty() ? nullptr : views.front();
}

}  // namespace

void FinalePlayer::Awake() {
    const auto& level = run.PlayedLevel();
    pack = level ? level->Pack() : PackName::Colors;
    winSubscription = ScopedSubscription(run.Events.Win, this, &FinalePlayer::OnWin);
}

void FinalePlayer::OnDestroy() {
    winSubscription.Reset();
    rocketSubscription.Reset();
    endSubscription.Reset();
}

void FinalePlayer::Update() {
    if (!session || !session->FinalePlaying()) {
        return;
    }
    // Only a press that begins in this frame counts, so a finger still down from the winning tap
    // does not skip the finale.
    bool tapped = Engine::Input::GetMouseButtonDown();
    for (const auto& touch : Engine::Input::Touches()) {
        tapped = tapped || touch.Phase == Engine::TouchPhase::Began;
    }
    if (tapped) {
        session->SkipFinale();
    }
}

void FinalePlayer::OnWin() {
    session = run.Container.Session;
    // A win without a playing finale stops here, before anything is subscribed.
    if (!session || !session->FinalePlaying()) {
        return;
    }
    rocketSubscription = ScopedSubscription(session->FinaleRocketFired, this, &FinalePlayer::OnRocket);
    endSubscription = ScopedSubscription(session->FinaleEnded, this, &FinalePlayer::OnEnded);
    // The badges of the board's groups give way to the rockets' marks.
    if (SuperHints* hints = Engine::FindObjectOfType<SuperHints>(); hints && hints->Shown()) {
        // This has to come before MarkNext: hiding later could wipe the first rocket's mark if its
        // tile also carried a group badge.
        hints->Hide();
    }
    MarkNext();
}

void FinalePlayer::OnRocket(const int& index) {
    const FinaleResult* finale = session ? session->Finale() : nullptr;
    if (!finale) {
        return;
    }
    // Catches up if events were missed: with shown at 1 and index 3, rockets 1, 2 and 3 are
    // applied in order. An index already passed applies nothing.
    while (shown <= index && static_cast<size_t>(shown) < finale->Rockets.size()) {
        Show(finale->Rockets[static_cast<size_t>(shown)], true);
        ++shown;
    }
    MarkNext();
}

void FinalePlayer::OnEnded() {
    const FinaleResult* finale = session ? session->Finale() : nullptr;
    if (!finale) {
        return;
    }
    // Skipped: the rockets left go without their effects; the board ends as watching would leave it.
    while (static_cast<size_t>(shown) < finale->Rockets.size()) {
        // The ids and super elements still change here; only the streak, the bursts and the sound
        // are left out.
        Show(finale->Rockets[static_cast<size_t>(shown)], false);
        ++shown;
    }
}

void FinalePlayer::MarkNext() {
    const FinaleResult* finale = session ? session->Finale() : nullptr;
    if (!finale || static_cast<size_t>(shown) >= finale->Rockets.size()) {
        return;
    }
    const FinaleRocket& next = finale->Rockets[static_cast<size_t>(shown)];
    if (BoardTileView* view = ViewAt(session->Model(), next.Row, next.Column)) {
        // The mark stays until Show fires this rocket and hides it.
        view->ShowHint(next.Vertical ? SuperElements::SuperElementType::RocketVertical
                                     : SuperElements::SuperElementType::RocketHorizontal);
    }
}

// Changes the model as well as the views, so rockets must be applied in order and once each.
// Reduced motion drops the streak and bursts but keeps the sound.
void FinalePlayer::Show(const FinaleRocket& rocket, bool effects) {
    MatchCore::GridModel& model = session->Model();
    // Without a source view only the mark and the streak are skipped; the cells below still
    // change.
    if (BoardTileView* source = ViewAt(model, rocket.Row, rocket.Column)) {
        source->HideHint();
        // Under reduced motion the rocket's line changes without its streak and bursts.
        if (effects && !Engine::Application::ReducedMotion()) {
            if (BlastEffects* streaks = Engine::FindObjectOfType<BlastEffects>()) {
                streaks->PlayLineStreak(rocket.Row, rocket.Column, rocket.Vertical);
            }
        }
    }
    if (effects) {
        run.Sounds.PlaySound(SoundEvent::SuperFired);
    }
    // Cells and NewIds are read in pairs up to the shorter list: five cells with four ids change
    // four cells.
    for (size_t i = 0; i < rocket.Cells.size() && i < rocket.NewIds.size(); ++i) {
        const auto [row, column] = rocket.Cells[i];
        const auto& tile = model.Tiles(row, column);
        BoardTileView* view = ViewAt(model, row, column);
        if (!tile || !view) {
            continue;
        }
        if (effects && !Engine::Application::ReducedMotion()) {
            // Raised before SetId, because the burst is chosen by the id of the tile that goes
            // away.
            VFXEvents::SpawnCrushEvent.Invoke(tile->Id(), view->Owner().Position());
        }
        // The new tile takes the cell at once: the view shows its id.
        tile->SetId(rocket.NewIds[i]);
        if (tile->SuperElement()) {
            // The new tile is a plain one, so the super element has to leave both the model and
            // the view.
            tile->SetSuperElement(nullptr);
            view->ShowPlain();
        }
        // Told only now, when the id and the super element both have their final values.
        model.TileChanged(row, column);
        // Binds the same view and tile again, this time with the picture data of the new id.
        view->Init(tileDatabase ? tileDatabase->GetTileData(tile->Id(), pack) : nullptr, tile);
    }
}
