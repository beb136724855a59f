#include "app/DeveloperOverlay.h"

#include "platform/engine/Input.h"

void DeveloperOverlay::Update() {
    if (!overlay || !Engine::Input::GetKeyDown(Engine::Key::F1)) {
        return;
    }
    overlay->SetActive(!overlay->ActiveSelf());
    if (overlay->ActiveSelf() && field) {
        // A fresh field that takes the digits typed next, without a click on it first.
        field->SetText("");
        field->Focus();
    }
}
