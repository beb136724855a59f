#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

// Shows and hides the developer overlay with F1.
class DeveloperOverlay : public Engine::Component {
public:
    Engine::GameObject* overlay = nullptr;

protected:
    void Update() override;
};
