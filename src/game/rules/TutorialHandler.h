#pragma once

#include <string>
#include <vector>

#include "game/board/BoardSettle.h"
#include "logic/board/Match.h"
#include "logic/board/Tile.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

class TutorialHand;
class BoardTileView;

// The first level's tutorial: dims the board except the largest group, points the hand at that
// group's centre tile, says what to do, accepts a tap only there, twice, then hands play back. It
// talks to the tile views through the tutorial gate (TutorialGate). Each step is chosen once the
// board has come to rest, so the hand always points at a tile that the gate accepts where it shows.
class TutorialHandler : public Engine::Component {
public:
    Engine::GameObject* fader = nullptr;
    TutorialHand* hand = nullptr;
    // The line that says what to do, shown with each step (a label on the interface).
    Engine::GameObject* caption = nullptr;
    float delayBeforeStart = 0.5f;
    float delayBetween = 0.5f;
    // The spotlight: the group's tile views are drawn this many sort orders higher (above the fader),
    // over a bright plate per cell.
    int spotlightSortOffset = 6;
    std::string spotSprite;
    float spotSize = 0.45f;
    int spotSortOrder = 16;

    void Activate();
    MatchCore::TilePtr GetTile() const;
    // The group the next step shows: the largest group of two or more, or an empty match.
    MatchCore::Match GetGroup() const;
    void OnClick();
    void Finish();

    int Times() const { return times; }
    // The tiles lit by the step on show (empty between steps).
    const std::vector<MatchCore::TilePtr>& Spotlit() const { return spotlit; }

    static constexpr int StepsShown = 2;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ShowSpotlight(const MatchCore::Match& group);
    void HideSpotlight();

    int times = 0;
    BoardSettle settle;
    std::vector<MatchCore::TilePtr> spotlit;
    std::vector<Engine::Ref<BoardTileView>> litViews;
    std::vector<Engine::GameObject*> spots;
};
