#pragma once

#include "game/screens/CustomButton.h"
#include "platform/engine/Component.h"

class PopupHandler;

// The top bar: its pause button opens the pause dialog.
class TopBarView : public Engine::Component {
public:
    CustomButton* pauseButton = nullptr;
    PopupHandler* popupHandler = nullptr;

    void OnPauseButtonClicked();

protected:
    void Awake() override;
};
