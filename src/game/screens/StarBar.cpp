/*
 * Maps the score to a fill ratio and lights the stars whose thresholds it passes. Each score
 * change runs Fill, and a star's own fill amount records whether it is lit, so no separate list is
 * kept. A loss puts the stars out and sets a flag that stops Fill from lighting them again.
 */
#include "game/screens/StarBar.h"

#include "logic/audio/AudioPlayer.h"
#include "logic/core/GameEvents.h"
#include "logic/core/GameInfo.h"
#include "logic/core/RunContext.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Tweens.h"

void StarBar::Awake() {
    subscription = ScopedSubscription(ChangeEventOf(run.Info.Score), this, &StarBar::OnScoreChanged);
    if (run.Events.Lose) {
        loseSubscription = ScopedSubscription(run.Events.Lose, this, &StarBar::OnLose);
    }
    Fill(0);
}

void StarBar::OnDestroy() {
    subscription.Reset();
    loseSubscription.Reset();
}

void StarBar::Fill(int score) {
    // Cast before dividing: as integers, 30 / 100 would be 0 instead of 0.3.
    const float ratio = static_cast<float>(score) / static_cast<float>(maxScore);
    if (back) {
        back->SetFillAmount(ratio);
    }
    if (lost) {
        return;
    }
    for (const FillImage& star : stars) {
        // The threshold must be exceeded: with a Score of 0.5 and a maxScore of 100, 50 leaves the
        // star dark and 51 lights it. The fill test keeps a lit star from repeating its sound and
        // pop on later changes.
        if (ratio > star.Score && star.Image && star.Image->FillAmount() < 1) {
            star.Image->SetFillAmount(1);
            run.Sounds.PlaySound(SoundEvent::StarEarned);
            Engine::GameObject& picture = star.Image->Owner();
            Engine::Tweens::KillTweensOf(picture);
            picture.SetLocalScale({0.4f, 0.4f, 1});
            Engine::Tweens::NewSequence()
                .Append(
                    Engine::Tweens::Scale(picture, popScale, popSeconds * 0.4).SetEase(Engine::Ease::OutQuad))
                .Append(Engine::Tweens::Scale(picture, 1.0f, popSeconds * 0.6).SetEase(Engine::Ease::OutBack))
                .SetLink(picture);
        }
    }
}

int StarBar::LitStars() const {
    int lit = 0;
    for (const FillImage& star : stars) {
        lit += star.Image && star.Image->FillAmount() >= 1 ? 1 : 0;
    }
    return lit;
}

void StarBar::OnLose() {
    lost = true;
    for (const FillImage& star : stars) {
        if (star.Image) {
            // A star lost in mid-pop would otherwise keep scaling, so its tween is stopped before
            // the size is put back.
            Engine::Tweens::KillTweensOf(star.Image->Owner());
            star.Image->Owner().SetLocalScale({1, 1, 1});
            star.Image->SetFillAmount(0);
        }
    }
}
