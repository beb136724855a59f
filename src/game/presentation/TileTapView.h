#pragma once

#include "game/presentation/BoardTileView.h"
#include "platform/engine/Tween.h"

// The tap rule's view: a tap toggles its selection, shown by a bold ring and the tile lifted and
// gently pulsing; a selection that a tap on another colour breaks off shakes off its tiles.
class TileTapView : public BoardTileView {
public:
    using BoardTileView::BoardTileView;

    Engine::SpriteRenderer* highlightRenderer = nullptr;
    float liftScale = 1.12f;
    float pulseScale = 1.2f;
    float pulseSeconds = 0.45f;

    bool IsSelected() const { return isSelected; }

    void OnClick() override;
    void Highlight(bool state) override;
    // The selection was broken off by a tap on another colour: a short shake of the tile.
    void ShakeOff();

protected:
    void OnCloned(const Engine::CloneMap& map) override;
    void OnDisable() override;

private:
    void StopPulse();

    bool isSelected = false;
    Engine::Tween pulse;
    Engine::Tween shake;
};
