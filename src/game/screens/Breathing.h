#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Tween.h"

// Gentle life for a resting screen: the object swells a little and settles, a few breaths at a time
// with a still pause between them (still frames are not drawn again, so the pause costs little).
class Breathing : public Engine::Component {
public:
    float scale = 1.04f;
    float breathSeconds = 1.3f;  // in or out
    int breaths = 2;
    float restSeconds = 4.0f;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Sequence sequence;
};
