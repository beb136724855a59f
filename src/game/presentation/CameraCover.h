#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/SpriteRenderer.h"

// Keeps a sprite over the whole view of the main camera, whatever the window's shape (a dim over the
// board must also cover the strips a landscape window shows), and no larger than that view, so its
// picture is drawn at the window's size.
class CameraCover : public Engine::Component {
public:
    Engine::SpriteRenderer* sprite = nullptr;

protected:
    void LateUpdate() override;
    void OnCloned(const Engine::CloneMap& map) override;
};
