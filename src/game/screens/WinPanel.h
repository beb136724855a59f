#pragma once

#include <vector>

#include "game/screens/CustomButton.h"
#include "game/screens/Popup.h"
#include "game/screens/SceneNavigation.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Label.h"

class LevelSelector;
class RunContext;

// What the win handler hands the win panel before it opens.
struct WinResult {
    // The number the level won was shown with, taken before its progress was saved (the panel opens
    // after the finale, when the progress names the next level); 0: not known.
    int LevelNumber = 0;
    // A replay that beat the level's recorded stars.
    bool NewBest = false;
};

// The end-of-level panel of a won level: the level just won, the stars earned (they pop in one by
// one, each with its sound), the score counting up, Home and Next. Three stars get more: a burst behind
// them and confetti. A replay that beats the level's best says "New best".
class WinPanel : public Popup {
public:
    explicit WinPanel(RunContext& run) : run(run) {}

    Engine::Label* level = nullptr;
    Engine::Label* scoreText = nullptr;
    // Shown when a replay beat the level's best.
    Engine::GameObject* newBest = nullptr;
    // Three stars only: a ring that swells and fades behind the stars, and pieces of confetti.
    Engine::GameObject* burst = nullptr;
    std::vector<Engine::GameObject*> confetti;
    // The lit stars, in order; each is switched on and pops in when earned, over an empty slot.
    std::vector<Engine::GameObject*> stars;
    CustomButton* homeButton = nullptr;
    CustomButton* nextButton = nullptr;
    // The level to play next, whose levels say whether every level is won (null: not known).
    const LevelSelector* nextLevel = nullptr;
    // Seconds before the first star pops in, between two stars, and of one pop.
    float firstStarDelay = 0.25f;
    float starInterval = 0.3f;
    float starPopSeconds = 0.3f;
    float countUpSeconds = 0.8f;
    float confettiSeconds = 1.4f;

    // Stars earned by the score of the level just won (set when the panel opens).
    int EarnedStars() const { return earnedStars; }
    // The score read when the panel opened (the count-up ends on it).
    int FinalScore() const { return finalScore; }
    bool IsNewBest() const { return isNewBest; }
    // The result the panel shows when it opens next.
    void Give(const WinResult& result) { given = result; }

    void OnHomeClicked() { LeaveLevel(); }
    // On to the next level; after the last one (and after a replay at the end), home to the map.
    void OnNextClicked();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void ShowStars();
    void CountUp();
    void Celebrate();

    int earnedStars = 0;
    int finalScore = 0;
    bool isNewBest = false;
    WinResult given;
    // Where each piece of confetti rests (and is put back) between celebrations.
    std::vector<Platform::Vec2> confettiHome;

    RunContext& run;
};
