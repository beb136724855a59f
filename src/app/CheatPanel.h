#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/InputField.h"
#include "platform/engine/Label.h"

class LevelSelector;
class MenuPanel;

// A developer's level picker: the level id typed into its field is picked for the next start of the
// game scene, out of the play order (its result leaves the progress alone). It sits on an overlay that
// a key shows and hides; a line under the field confirms what Play will start. Escape, or hiding the
// overlay, cancels the edit without picking.
class CheatPanel : public Engine::Component {
public:
    // The pick is made with `next`, which outlives the panel.
    explicit CheatPanel(LevelSelector& next) : next(next) {}

    Engine::InputField* input = nullptr;
    Engine::Label* confirmation = nullptr;
    // The menu whose level line follows the pick.
    MenuPanel* menu = nullptr;

    void OnEndEdit(const std::string& text);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    LevelSelector& next;
    Engine::ListenerId listener = 0;
};
