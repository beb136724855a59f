#pragma once

#include "platform/engine/Component.h"

// Hands finished web requests to the main thread once per frame (a long-lived object).
class HttpPump : public Engine::Component {
protected:
    void Update() override;
};
