#pragma once

#include <functional>

#include "platform/engine/Button.h"

// The push button of every panel: each click also plays the interface tap sound.
class CustomButton : public Engine::Button {
public:
    void PlaySound();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::ListenerId soundListener = 0;
};

// Adds a click handler to a button the scene may have left out.
inline void ListenToClicks(CustomButton* button, std::function<void()> handler) {
    if (button) {
        button->OnClick().AddListener(std::move(handler));
    }
}
