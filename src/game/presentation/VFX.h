#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Tweens.h"

// A pooled effect: a burst of particles that fly out, fade and shrink, then switch the effect's
// object off so its pool can hand it out again.
class VFX : public Engine::Component {
public:
    // The particle children (sprite renderers), set with the effect's template.
    std::vector<Engine::SpriteRenderer*> particles;
    float duration = 0.4f;
    float spread = 0.45f;   // world units a particle travels
    float endScale = 0.2f;  // a particle's scale when it has faded

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    Engine::Sequence sequence;
    float turn = 0;
};
