/*
 * Opens the pause popup when the pause button is clicked; without a popup handler the click does
 * nothing.
 */
#include "screens/TopBarView.h"

#include "screens/PopupHandler.h"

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
