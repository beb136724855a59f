#pragma once

#include "game/screens/CustomButton.h"
#include "game/screens/Popup.h"
#include "platform/engine/Label.h"

// Shown once every level is won: says so, with the stars collected of the stars there are, and invites
// replays of the map's levels for the missing ones.
class EndPanel : public Popup {
public:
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
    int collected = 0;
    int possible = 0;
};
