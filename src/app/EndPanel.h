#pragma once

#include "game/screens/CustomButton.h"
#include "game/screens/Popup.h"
#include "platform/engine/Label.h"

class LevelCatalog;

// Shown once every level is won: says so, with the stars collected of the stars there are, and invites
// replays of the map's levels for the missing ones.
class EndPanel : public Popup {
public:
    // The stars there are are those of the levels in force in `levels`, which outlives the panel.
    explicit EndPanel(const LevelCatalog& levels) : levels(levels) {}

    Engine::Label* starsText = nullptr;
    Engine::Label* inviteText = nullptr;
    CustomButton* closeButton = nullptr;

    // The texts for the progress and the levels in force.
    void Fill();
    int Collected() const { return collected; }
    int Possible() const { return possible; }

protected:
    void Awake() override;
    void OnEnable() override { Fill(); }

private:
    const LevelCatalog& levels;
    int collected = 0;
    int possible = 0;
};
