#include "app/DeveloperOverlay.h"

#include "platform/engine/Input.h"

void DeveloperOverlay::Update() {
    if (overlay && Engine::Input::GetKeyDown(Engine::Key::F1)) {
        overlay->SetActive(!overlay->ActiveSelf());
    }
}
