#include "game/screens/ScoreView.h"

#include "logic/core/RunContext.h"
#include "platform/services/TextFormat.h"

void ScoreView::Awake() {
    subscription =
        ScopedSubscription(ChangeEventOf(RunContext::Current().Info.Score), this, &ScoreView::OnScoreChanged);
    if (scoreText) {
        scoreText->SetText("0");
    }
}

void ScoreView::OnScoreChanged(const int& score) {
    if (scoreText) {
        scoreText->SetText(Platform::Format("{0}", score));
    }
}
