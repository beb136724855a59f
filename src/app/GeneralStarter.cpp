/*
 * Asks the engine for 60 frames per second when the component awakes.
 */
#include "app/GeneralStarter.h"

#include "platform/engine/Application.h"

void GeneralStarter::Awake() {
    Engine::Application::SetTargetFrameRate(TargetFrameRate);
}
