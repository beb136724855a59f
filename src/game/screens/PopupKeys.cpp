/*
 * Gives each Escape press at most one effect, since the first match ends Update. Overlays are
 * tried from the last in the list to the first, then the first active panel, then opening the
 * pause dialog.
 */
#include "game/screens/PopupKeys.h"

#include "game/screens/PopupHandler.h"
#include "platform/engine/Input.h"

void PopupKeys::Update() {
    if (!Engine::Input::GetKeyDown(Engine::Key::Escape)) {
        return;
    }
    for (auto at = overlays.rbegin(); at != overlays.rend(); ++at) {
        if (*at && (*at)->ActiveSelf()) {
            (*at)->SetActive(false);
            return;
        }
    }
    if (!popupHandler) {
        return;
    }
    for (Popup* popup : popupHandler->popups) {
        if (!popup || !popup->Owner().ActiveSelf()) {
            continue;
        }
        if (popup->Name == PopupName::Pause || popup->Name == PopupName::Settings ||
            popup->Name == PopupName::LevelPreview || popup->Name == PopupName::End) {
            // Close also raises OnClose, through which the handler restores the interrupted state;
            // switching the object off alone would leave the game paused.
            popup->Close();
        }
        return;  // an end-of-level panel stays
    }
    if (opensPause) {
        popupHandler->Open(PopupName::Pause);
    }
}
