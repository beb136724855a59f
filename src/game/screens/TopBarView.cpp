/*
 * Awake hooks the pause button's click to opening the pause popup; a missing button or popup
 * handler does nothing.
 */
#include "game/screens/TopBarView.h"

#include "game/screens/PopupHandler.h"

void TopBarView::Awake() {
    if (pauseButton) {
        pauseButton->OnClick().AddListener([this] { OnPauseButtonClicked(); });
    }
}

void TopBarView::OnPauseButtonClicked() {
    if (popupHandler) {
        popupHandler->Open(PopupName::Pause);
    }
}
