#include "game/screens/StarBar.h"

#include "logic/core/RunContext.h"

void StarBar::Awake() {
    subscription =
        ScopedSubscription(ChangeEventOf(RunContext::Current().Info.Score), this, &StarBar::OnScoreChanged);
    Fill(0);
}

void StarBar::Fill(int score) {
    const float ratio = static_cast<float>(score) / static_cast<float>(maxScore);
    if (back) {
        back->SetFillAmount(ratio);
    }
    for (const FillImage& star : stars) {
        if (ratio > star.Score && star.Image) {
            star.Image->SetFillAmount(1);
        }
    }
}
