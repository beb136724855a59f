#pragma once

#include "platform/engine/Component.h"

// Sets the frame rate the game aims for when the loading scene is created.
class GeneralStarter : public Engine::Component {
public:
    static constexpr int TargetFrameRate = 60;

protected:
    void Awake() override;
};
