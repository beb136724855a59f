#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/InputField.h"

// A developer's level picker: the level id typed into its field is selected for the next start of
// the game scene. It sits on an overlay that a key shows and hides.
class CheatPanel : public Engine::Component {
public:
    Engine::InputField* input = nullptr;

    void OnEndEdit(const std::string& text);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::ListenerId listener = 0;
};
