#pragma once

#include <vector>

#include "logic/tiles/Tile.h"
#include "platform/engine/Component.h"
#include "platform/engine/Label.h"
#include "platform/engine/Tween.h"
#include "platform/services/Events.h"

class RunContext;

// The score. It counts up to each new score over a short time, and the points a move earned float up
// as "+N" from where its tiles were taken (one of the pooled `popups`, labels on the HUD canvas).
class ScoreView : public Engine::Component {
public:
    explicit ScoreView(RunContext& run) : run(run) {}

    Engine::Label* scoreText = nullptr;
    std::vector<Engine::Label*> popups;
    // A light copy under each popup's text (same index), for contrast on any tile; may be empty.
    std::vector<Engine::Label*> popupShades;
    float countUpSeconds = 0.45f;
    float popupRise = 140;  // reference pixels
    float popupSeconds = 0.9f;

    void OnScoreChanged(const int& score);
    // The number the text shows now (behind the score while it counts up).
    int ShownScore() const { return shown; }

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void OnTileDataMatch(const MatchCore::TilePtr& tile);
    void ShowPopup(int points);
    // What moves and hides for popup `index`: its text, or the element holding its text and shade.
    Engine::GameObject* PopupHolder(size_t index) const;
    void SetShown(int value);

    int shown = 0;
    int last = 0;
    int pendingPoints = 0;
    float pendingX = 0;
    float pendingY = 0;
    int pendingTiles = 0;
    size_t nextPopup = 0;
    Engine::Tween countUp;
    ScopedSubscription subscription;
    ScopedSubscription tileSubscription;

    RunContext& run;
};
