#pragma once

#include "logic/core/Settings.h"
#include "logic/persistence/LocalSettings.h"
#include "platform/engine/Application.h"

// The player's "Reduced motion" switch: saved with the settings and in force at once; from then on it
// holds over the platform's preference.
inline void SetReducedMotionSetting(bool reduced) {
    Settings::LocalSettings().SetReducedMotion(reduced);
    Engine::Application::SetReducedMotion(reduced);
}
