#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/InputField.h"

// Shows and hides the developer overlay with F1; its field shows empty and takes typing at once.
class DeveloperOverlay : public Engine::Component {
public:
    Engine::GameObject* overlay = nullptr;
    Engine::InputField* field = nullptr;

protected:
    void Update() override;
};
