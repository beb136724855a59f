#include "game/screens/WinPanel.h"

#include "game/rules/WinLoseHandler.h"
#include "logic/core/RunContext.h"
#include "logic/core/Settings.h"
#include "logic/levels/LevelSelector.h"
#include "logic/rules/StarRating.h"
#include "platform/engine/CloneMap.h"
#include "platform/engine/Tweens.h"
#include "platform/services/TextFormat.h"

void WinPanel::Awake() {
    ListenToClicks(homeButton, [this] { OnHomeClicked(); });
    ListenToClicks(nextButton, [this] { OnNextClicked(); });
}

void WinPanel::OnEnable() {
    // The win handler opens the panel before it selects the next level: the level is the one won, its
    // number as shown before the win saved the progress.
    const int score = RunContext::Current().Info.Score ? RunContext::Current().Info.Score->Value() : 0;
    const auto& played = Settings::Level();
    earnedStars = played ? StarRating::ForLevel(*played).Stars(score) : 0;
    if (level) {
        const int won = WinLoseHandler::WonLevelNumber();
        level->SetText(Platform::Format("LEVEL {0}", won > 0 ? won : LevelSelector::ShownLevelNumber()));
    }
    if (scoreText) {
        scoreText->SetText(Platform::Format("Score {0}", score));
    }
    ShowStars();
}

void WinPanel::ShowStars() {
    for (size_t i = 0; i < stars.size(); ++i) {
        Engine::GameObject* star = stars[i];
        if (!star) {
            continue;
        }
        Engine::Tweens::KillTweensOf(*star);
        const bool earned = static_cast<int>(i) < earnedStars;
        star->SetActive(earned);
        if (!earned) {
            continue;
        }
        star->SetLocalScale({0, 0, 1});
        Engine::Tweens::Scale(*star, 1.0f, starPopSeconds)
            .SetDelay(firstStarDelay + starInterval * static_cast<double>(i))
            .SetEase(Engine::Ease::OutBack)
            .SetLink(*star);
    }
}

void WinPanel::OnCloned(const Engine::CloneMap& map) {
    level = map.Remap(level);
    scoreText = map.Remap(scoreText);
    for (auto& star : stars) {
        star = map.Remap(star);
    }
    homeButton = map.Remap(homeButton);
    nextButton = map.Remap(nextButton);
}
