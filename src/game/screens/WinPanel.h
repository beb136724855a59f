#pragma once

#include <vector>

#include "game/screens/CustomButton.h"
#include "game/screens/Popup.h"
#include "game/screens/SceneNavigation.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Label.h"

// The end-of-level panel of a won level: the level just won, the stars earned (they pop in one by
// one), the score, Home and Next.
class WinPanel : public Popup {
public:
    Engine::Label* level = nullptr;
    Engine::Label* scoreText = nullptr;
    // The lit stars, in order; each is switched on and pops in when earned, over an empty slot.
    std::vector<Engine::GameObject*> stars;
    CustomButton* homeButton = nullptr;
    CustomButton* nextButton = nullptr;
    // Seconds before the first star pops in, between two stars, and of one pop.
    float firstStarDelay = 0.25f;
    float starInterval = 0.3f;
    float starPopSeconds = 0.3f;

    // Stars earned by the score of the level just won (set when the panel opens).
    int EarnedStars() const { return earnedStars; }

    void OnHomeClicked() { LoadMainMenu(); }
    void OnNextClicked() { ReloadActiveScene(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void ShowStars();

    int earnedStars = 0;
};
