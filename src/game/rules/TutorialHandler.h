#pragma once

#include "logic/board/Tile.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

class TutorialHand;

// The first level's tutorial: dims the board, shows a hand on the centre tile of the largest group,
// accepts a tap only there, twice, then hands play back. It talks to the tile views through the
// tutorial gate (TutorialGate).
class TutorialHandler : public Engine::Component {
public:
    Engine::GameObject* fader = nullptr;
    TutorialHand* hand = nullptr;
    float delayBeforeStart = 0.5f;
    float delayBetween = 0.5f;

    void Activate();
    MatchCore::TilePtr GetTile() const;
    void OnClick();
    void Finish();

    int Times() const { return times; }

    static constexpr int StepsShown = 2;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    int times = 0;
};
