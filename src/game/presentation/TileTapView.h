#pragma once

#include "game/presentation/BoardTileView.h"

// The tap rule's view: a tap toggles its selection highlight.
class TileTapView : public BoardTileView {
public:
    Engine::SpriteRenderer* highlightRenderer = nullptr;

    bool IsSelected() const { return isSelected; }

    void OnClick() override;
    void Highlight(bool state) override;

protected:
    void OnCloned(const Engine::CloneMap& map) override;

private:
    bool isSelected = false;
};
