#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/board/BoardSettle.h"
#include "logic/board/super/SuperElementType.h"
#include "logic/tiles/Match.h"
#include "logic/tiles/Tile.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Label.h"
#include "platform/engine/Object.h"
#include "platform/engine/RectTransform.h"

class TutorialHand;
class BoardTileView;

// What the tutorial says, step by step (scene content).
struct TutorialTexts {
    // The group step: under the blast rule a tap on the group blasts it; under the tap rule the player
    // taps three tiles of one id.
    std::string blastGroup;
    std::string tapGroup;
    // Second lines of the blast group step when its group leaves a super element.
    std::string leavesRocket;
    std::string leavesBomb;
    std::string leavesColorKiller;
    // The step after a move that made a super element: what to tap, and what it does.
    std::string tapRocket;
    std::string tapBomb;
    std::string tapColorKiller;
    std::string rocketRow;
    std::string rocketColumn;
    std::string bombDoes;
    std::string colorKillerDoes;
};

class RunContext;

// The first level's tutorial. It dims the board, lights the tiles to tap, points the hand at them,
// says what to do and takes taps only there; then hands play back.
// - Blast rule: twice the largest group of an objective's tile id (of any id when none has a group);
//   a tap on any of its tiles blasts it. After a move that made a super element, one more step lights
//   that element and says what it does; the tap fires it.
// - Tap rule: three tiles of an objective's id (anywhere on the board); the hand points at each one not
//   yet selected in turn, and the third tap collects them.
// It talks to the tile views through the tutorial gate (TutorialGate). Each step is chosen once the
// board has come to rest, so the hand always points at a tile that the gate accepts where it shows.
class TutorialHandler : public Engine::Component {
public:
    explicit TutorialHandler(RunContext& run) : run(run), settle(run) {}

    enum class Step { None, Group, Super };

    Engine::GameObject* fader = nullptr;
    TutorialHand* hand = nullptr;
    // The plate that says what to do (a panel of the interface), its first line and its second line.
    Engine::GameObject* caption = nullptr;
    Engine::Label* captionText = nullptr;
    Engine::Label* detailText = nullptr;
    // The plate's height with one line and with two.
    float captionHeight = 110;
    float detailCaptionHeight = 190;
    TutorialTexts texts;
    bool tapRule = false;
    float delayBeforeStart = 0.5f;
    float delayBetween = 0.5f;
    // The spotlight: the lit tile views are drawn this many sort orders higher (above the fader), over
    // a bright plate per cell.
    int spotlightSortOffset = 8;
    std::string spotSprite;
    float spotSize = 0.45f;
    int spotSortOrder = 16;

    void Activate();
    MatchCore::TilePtr GetTile() const;
    // The tiles the next group step lights: under the blast rule its group (empty when there is no
    // group of two or more), under the tap rule three tiles of one id (empty when no id has three).
    MatchCore::Match GetGroup() const;
    void OnClick();
    void OnRefused();
    void Finish();

    // Group steps taken so far.
    int Times() const { return times; }
    // Group steps the tutorial shows.
    int GroupSteps() const { return tapRule ? 1 : 2; }
    Step Shown() const { return shown; }
    // The tiles lit by the step on show (empty between steps).
    const std::vector<MatchCore::TilePtr>& Spotlit() const { return spotlit; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // The tile the hand points at first in a group step's tiles.
    MatchCore::TilePtr GetTileOf(const MatchCore::Match& group) const;
    // The tile carrying a super element the last move made, if it still does and is on the board.
    MatchCore::TilePtr MadeSuper() const;
    void ShowSuperStep(const MatchCore::TilePtr& super);
    void PointAt(const MatchCore::TilePtr& tile);
    // A new spotlight plate, hidden.
    void AddSpot();
    void ShowSpotlight(const std::vector<MatchCore::TilePtr>& tiles,
                       std::optional<SuperElements::SuperElementType> badge);
    void HideSpotlight();
    void Say(const std::string& line, const std::string& detail);

    int times = 0;
    Step shown = Step::None;
    RunContext& run;
    BoardSettle settle;
    std::vector<MatchCore::TilePtr> spotlit;
    std::vector<Engine::Ref<BoardTileView>> litViews;
    std::vector<Engine::GameObject*> spots;
    // Tap rule: the lit tiles not selected yet.
    std::vector<MatchCore::TilePtr> toTap;
    // The tiles that carried a super element when the last group step's move was made, and whether
    // that move is still to be looked at for a super element of its own.
    std::vector<MatchCore::TilePtr> supersBefore;
    bool lookForSuper = false;
    // The super element the last move made, whose step comes once the board rests.
    MatchCore::TilePtr superToShow;
};
