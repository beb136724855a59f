#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

class PopupHandler;

// The Escape key over a scene's panels: it closes what is on top (an overlay, then the pause dialog
// or the settings panel) or, in play, opens the pause dialog. The end-of-level panels never close,
// so Escape leaves them alone.
class PopupKeys : public Engine::Component {
public:
    PopupHandler* popupHandler = nullptr;
    // Overlays above the panels (the developer's level picker): Escape switches an open one off first.
    std::vector<Engine::GameObject*> overlays;
    // With nothing open, Escape opens the pause dialog (the game scene).
    bool opensPause = false;

protected:
    void Update() override;
};
