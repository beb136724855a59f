#pragma once

#include <vector>

#include "logic/presentation/BoardFit.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/SpriteRenderer.h"

// Frames the board: the camera shows the level's board as large as the layout allows (BoardFit), and
// keeps the world in step with the interface canvas whatever the window's shape. World sprites that
// must cover the whole view (the background, faders) are sized to it.
class BoardCamera : public Engine::Component {
public:
    Engine::Camera* camera = nullptr;
    BoardFitArea area;
    std::vector<Engine::SpriteRenderer*> covers;

    const BoardFitResult& Fit() const { return fit; }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void Apply();

    BoardFitResult fit;
    Engine::PixelSize applied;
};
