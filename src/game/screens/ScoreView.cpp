/*
 * Shows the score as a running count and the points earned as floating labels. Score changes start
 * the count and add to the pending points, while matched tiles add their positions to a pending
 * sum. LateUpdate turns both into one popup at the tiles' average position and clears them, so
 * they must arrive in the same frame. The popup labels are reused in turn.
 */
#include "game/screens/ScoreView.h"

#include <cmath>

#include "logic/core/GameEvents.h"
#include "logic/core/GameInfo.h"
#include "logic/core/RunContext.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/CloneMap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Tweens.h"
#include "platform/services/TextFormat.h"

void ScoreView::Awake() {
    subscription = ScopedSubscription(ChangeEventOf(run.Info.Score), this, &ScoreView::OnScoreChanged);
    tileSubscription = ScopedSubscription(run.Events.TileDataMatch, this, &ScoreView::OnTileDataMatch);
    // Points already on the score at this moment count as seen, so they don't raise a popup with
    // the first change.
    last = run.Info.Score ? run.Info.Score->Value() : 0;
    SetShown(0);
    for (size_t i = 0; i < popups.size(); ++i) {
        if (Engine::GameObject* holder = PopupHolder(i)) {
            holder->SetActive(false);
        }
    }
}

Engine::GameObject* ScoreView::PopupHolder(size_t index) const {
    Engine::Label* popup = index < popups.size() ? popups[index] : nullptr;
    if (!popup) {
        return nullptr;
    }
    // A text and its shade under one element move, scale and hide as one: the element is the holder.
    Engine::Label* shade = index < popupShades.size() ? popupShades[index] : nullptr;
    Engine::GameObject* parent = popup->Owner().Parent();
    // The parent is taken only when text and shade share it; otherwise the parent may hold other
    // things that would move and hide with the popup.
    if (shade && parent && shade->Owner().Parent() == parent) {
        return parent;
    }
    return &popup->Owner();
}

void ScoreView::OnDestroy() {
    countUp.Kill();
    subscription.Reset();
    tileSubscription.Reset();
}

void ScoreView::SetShown(int value) {
    shown = value;
    if (scoreText) {
        scoreText->SetText(Platform::Format("{0}", value));
    }
}

void ScoreView::OnScoreChanged(const int& score) {
    // Several rises in a frame add up: 100 to 160 to 190 gives 60 + 30, one "+90". A drop in the
    // score adds nothing but still moves `last`.
    if (score > last) {
        pendingPoints += score - last;
    }
    last = score;
    // The old count stops before a new one starts from the number on screen, so two tweens never
    // write the text in turn. If 160 arrives while the text shows 130, the new count runs from
    // 130.
    countUp.Kill();
    // A score at or below the shown number is set at once; only rises are counted through.
    if (score <= shown || countUpSeconds <= 0) {
        SetShown(score);
        return;
    }
    const float from = static_cast<float>(shown);
    countUp = Engine::Tweens::Float(
                  from, static_cast<float>(score), countUpSeconds,
                  [this](float value) { SetShown(static_cast<int>(std::lround(value))); }, &Owner())
                  .SetEase(Engine::Ease::OutQuad);
}

void ScoreView::OnTileDataMatch(const MatchCore::TilePtr& tile) {
    if (!tile) {
        return;
    }
    const Platform::Vec3 at = run.Geometry.GetTilePosition(tile->Row(), tile->Column());
    pendingX += at.x;
    pendingY += at.y;
    ++pendingTiles;
}

void ScoreView::LateUpdate() {
    // Everything one move earned arrives within its frame: one "+N" for the lot.
    if (pendingPoints > 0) {
        ShowPopup(pendingPoints);
    }
    // Cleared even when ShowPopup gave up, so points or positions left over don't leak into a
    // later move's popup.
    pendingPoints = 0;
    pendingTiles = 0;
    pendingX = 0;
    pendingY = 0;
}

void ScoreView::ShowPopup(int points) {
    // Without tiles there is no place to show the points, and the average below would divide by
    // zero.
    if (popups.empty() || pendingTiles == 0) {
        return;
    }
    const size_t index = nextPopup % popups.size();
    Engine::Label* popup = popups[index];
    Engine::Label* shade = index < popupShades.size() ? popupShades[index] : nullptr;
    // Moves on before the checks below, so an empty slot in the list costs one popup and doesn't
    // block the following ones.
    nextPopup = (nextPopup + 1) % popups.size();
    const Engine::Camera* camera = Engine::Camera::Main();
    Engine::GameObject* holder = PopupHolder(index);
    if (!popup || !holder) {
        return;
    }
    Engine::GameObject& object = *holder;
    auto* rect = object.GetComponent<Engine::RectTransform>();
    const Engine::Canvas* canvas = object.GetComponentInParent<Engine::Canvas>();
    if (!camera || !rect || !canvas) {
        return;
    }
    // The middle of the tiles taken, from the world to the canvas (top-left origin, y down).
    const float count = static_cast<float>(pendingTiles);
    // Two tiles at x 1 and 3 sum to 4, and 4 / 2 puts the popup at x 2.
    const Platform::Vec3 screen = camera->WorldToScreenPoint({pendingX / count, pendingY / count, 0});
    const Platform::Vec2 start = canvas->ScreenToTopLeftAnchored({screen.x, screen.y});
    // A reused holder may still be in its last flight; those tweens must stop before position,
    // scale and alpha are reset, or they would overwrite the new values.
    Engine::Tweens::KillTweensOf(object);
    rect->AnchoredPosition = start;
    const std::string text = Platform::Format("+{0}", points);
    popup->SetText(text);
    popup->SetAlpha(1);
    if (shade) {
        Engine::Tweens::KillTweensOf(shade->Owner());
        shade->SetText(text);
        shade->SetAlpha(1);
    }
    object.SetLocalScale({0.6f, 0.6f, 1});
    object.SetActive(true);
    const float rise = popupRise;
    Engine::Sequence sequence = Engine::Tweens::NewSequence();
    // With 0.9 seconds in all, the pop takes the first 0.225, the rise runs the whole time, and
    // the fade starts at 0.45 and ends with the rise. The holder is switched off after that.
    sequence.Append(Engine::Tweens::Scale(object, 1.0f, popupSeconds * 0.25).SetEase(Engine::Ease::OutBack))
        .Join(Engine::Tweens::Float(
                  0, 1, popupSeconds,
                  [rect, start, rise](float t) {
                      rect->AnchoredPosition = {start.x, start.y + rise * t};
                  },
                  &object)
                  .SetEase(Engine::Ease::OutCubic))
        .Insert(popupSeconds * 0.5, Engine::Tweens::Fade(*popup, 0, popupSeconds * 0.5));
    if (shade) {
        sequence.Insert(popupSeconds * 0.5, Engine::Tweens::Fade(*shade, 0, popupSeconds * 0.5));
    }
    sequence.AppendCallback([&object] { object.SetActive(false); }).SetLink(object);
}
