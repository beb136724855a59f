/*
 * Measures how long a started, settled board has gone untouched and then tilts the tiles of one
 * suggested move. Update keeps the times, Wiggle starts a tween for each view found and notes its
 * resting angle, and Stop kills the running tweens and restores those angles. Match and selection
 * events restart the wait, through subscriptions made in Awake and dropped in OnDestroy.
 */
#include "game/presentation/IdleHint.h"

#include <algorithm>
#include <cmath>

#include "game/presentation/BoardTileView.h"
#include "logic/board/BoardCheck.h"
#include "logic/board/GridModel.h"
#include "logic/board/MatchFinder.h"
#include "logic/core/Container.h"
#include "logic/core/GameEvents.h"
#include "logic/core/GameInfo.h"
#include "logic/core/RunContext.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Tweens.h"

void IdleHint::Awake() {
    settle.Start();
    matchesSubscription = ScopedSubscription(run.Events.Matches, this, &IdleHint::OnMatches);
    selectedSubscription = ScopedSubscription(run.Events.TileSelected, this, &IdleHint::OnTileSelected);
}

void IdleHint::OnDestroy() {
    Stop();
    settle.Stop();
    matchesSubscription.Reset();
    selectedSubscription.Reset();
}

void IdleHint::OnMatches(const std::vector<MatchCore::Match>&) {
    Stop();
    quietSince = -1;
}

void IdleHint::OnTileSelected(TileView* const&) {
    Stop();
    quietSince = -1;
}

void IdleHint::Update() {
    const double now = Engine::Time::Now();
    if (run.Info.GameState->Value() != GameStates::Started || !settle.IsSettled(now)) {
        Stop();
        quietSince = -1;  // paused, in the tutorial or moving: the wait starts again afterwards
        return;
    }
    // With the default times, a board quiet from second 10 wiggles at about 15, 18 and 21. Each
    // next time is counted from the current frame, so a long frame does not cause a burst of
    // overdue wiggles.
    if (quietSince < 0) {
        quietSince = now;
        nextWiggle = now + idleSeconds;
    }
    if (now >= nextWiggle) {
        nextWiggle = now + repeatSeconds;
        Wiggle();
    }
}

std::vector<MatchCore::Tile*> IdleHint::HintTiles() const {
    MatchCore::GridModel* model = run.Container.Model;
    if (!model) {
        return {};
    }
    if (blastRule && run.Container.MatchFinder) {
        // The largest group of plain tiles, the first of equal ones in reading order.
        std::vector<MatchCore::Match> groups = run.Container.MatchFinder->FindAll(2);
        const auto largest = std::max_element(
            groups.begin(), groups.end(), [](const auto& a, const auto& b) { return a.Count() < b.Count(); });
        if (largest != groups.end()) {
            return largest->Tiles;
        }
    }
    // Reached under the tap rule, and under the blast rule when there is no group of two or more.
    std::vector<MatchCore::Tile*> tiles;
    const auto taps = MatchCore::BoardCheck::FirstLegalMove(
        *model, blastRule ? SelectionType::BlastTap : SelectionType::TapOnTiles);
    for (const auto& [row, column] : taps) {
        if (const auto& tile = model->Tiles(row, column)) {
            tiles.push_back(tile.get());
        }
    }
    return tiles;
}

void IdleHint::Wiggle() {
    // Must come before the angles are read, or a tile caught in mid-swing would have its tilt
    // recorded as its rest.
    Stop();
    for (BoardTileView* view : BoardTileView::FindViews(HintTiles())) {
        Engine::GameObject* object = &view->Owner();
        const float rest = object->LocalRotation();
        const float degrees = wiggleDegrees;
        const float cycles = static_cast<float>(wiggleCycles);
        // A swing to each side that dies away, ending where it started. Under reduced motion the
        // tiles hold a still half tilt for the same time instead of swinging.
        const bool still = Engine::Application::ReducedMotion();
        auto swing = [object, rest, degrees, cycles, still](float t) {
            if (still) {
                object->SetLocalRotation(t < 1 ? rest + degrees * 0.5f : rest);
                return;
            }
            // With 8 degrees and 2 cycles, t = 0.125 is the first peak: the sine is 1 and the fade
            // 0.875, so the tile leans 7 degrees.
            object->SetLocalRotation(rest + degrees * std::sin(6.2831853f * cycles * t) * (1 - t));
        };
        Engine::Tween tween =
            Engine::Tweens::Float(0, 1, wiggleSeconds, swing, object).SetEase(Engine::Ease::Linear);
        wiggled.push_back(Wiggled{Engine::Ref<BoardTileView>(view), rest, tween});
    }
    ++wiggles;
}

void IdleHint::Stop() {
    for (Wiggled& entry : wiggled) {
        // A finished swing already ended at rest, and its view may have been turned since for a
        // new rocket, so its old angle is not written back.
        if (entry.tween.IsValid() && entry.tween.IsActive()) {
            entry.tween.Kill();
            if (BoardTileView* view = entry.view.Get()) {
                view->Owner().SetLocalRotation(entry.rotation);
            }
        }
    }
    wiggled.clear();
}

std::vector<BoardTileView*> IdleHint::Wiggling() const {
    std::vector<BoardTileView*> views;
    for (const Wiggled& entry : wiggled) {
        // Finished swings stay in the list until the next Stop, so the tween is checked as well as
        // the view.
        if (BoardTileView* view = entry.view.Get(); view && entry.tween.IsValid() && entry.tween.IsActive()) {
            views.push_back(view);
        }
    }
    return views;
}
