/*
 * Passes a pointer press on to whoever listens to its click event, acting when the pointer goes
 * down and not waiting for its release.
 */
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/PointerHandler.h"

// Reports a pointer press on its own object's collider.
class ClickHolder : public Engine::Component, public Engine::PointerHandler {
public:
    Engine::Event<>& OnClickEvent() { return onClickEvent; }
    void OnPointerDown(const Engine::PointerEventData&) override {
        // With no listeners the press ends here.
        if (onClickEvent.ListenerCount() > 0) {
            onClickEvent.Invoke();
        }
    }

private:
    Engine::Event<> onClickEvent;
};
