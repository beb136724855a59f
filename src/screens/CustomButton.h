#pragma once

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
