#pragma once

#include "game/presentation/BoardTileView.h"
#include "platform/engine/MathTypes.h"

// The blast rule's view: no selection; a tap on a tile without a group shakes it.
class TileBlastView : public BoardTileView {
public:
    using BoardTileView::BoardTileView;

    Engine::SpriteRenderer* watermarkRenderer = nullptr;
    float shakeDuration = 0.33f;
    Platform::Vec3 shakeStrength{1, 1, 1};
    int shakeVibro = 10;

    void OnClick() override;
    void Highlight(bool) override {}
    void Shake() override;

protected:
    void OnViewEnabled() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    Engine::Tween shake;
};
