#pragma once

#include <vector>

#include "platform/engine/BoxCollider2D.h"
#include "platform/engine/Component.h"
#include "platform/engine/Physics2D.h"

// Turns every new finger contact into a click on the tile view under it: the screen point becomes a
// point on the board, and the first tile view whose hit area lies within a small circle is clicked.
// A touch on the interface (a panel, a button, a fader) is the interface's alone.
class TouchHandler : public Engine::Component {
public:
    Engine::LayerMask tileLayer = Engine::AllLayers;
    float size = 0.05f;

    void Touch();
    // The same for a press of the primary mouse button; not called each frame, so the mouse alone
    // does nothing in the game (the desktop backend reports the left button as a touch instead).
    void Mouse();
    void ChoseSameTile(const std::vector<Engine::BoxCollider2D*>& hits);

protected:
    void Update() override { Touch(); }

private:
    void HitAt(Platform::Vec2 screen);
    std::vector<Engine::BoxCollider2D*> hits;
};
