/*
 * Turns the backend's raw events into one frame of input and delivers touches to the
 * user-interface handlers. Apply clears what lasts a single frame, then plays the queued events in
 * order; DispatchPointers acts on the touch phases that result, so it belongs after Apply, once a
 * frame. A press stores its target by finger id until the release, and a press away from the
 * focused field ends that field's edit.
 */
#include "platform/engine/InputSystem.h"

#include <algorithm>

#include "platform/engine/Component.h"
#include "platform/engine/InputField.h"
#include "platform/engine/PointerHandler.h"
#include "platform/engine/Time.h"
#include "platform/engine/UiLayout.h"

namespace Engine::Detail {

InputSystem& InputSystem::Get() {
    // Never destroyed: input fields still leave the focus while the process exits.
    static InputSystem* system = new InputSystem();
    return *system;
}

void InputSystem::Apply() {
    Frame& in = frame;
    // A lifted touch stays listed for the one frame that shows it as Ended or Cancelled, and goes
    // at the start of the next.
    in.touches.erase(
        std::remove_if(
            in.touches.begin(), in.touches.end(),
            [](const Touch& t) { return t.Phase == TouchPhase::Ended || t.Phase == TouchPhase::Cancelled; }),
        in.touches.end());
    // Fingers still down count as resting until a move event below says otherwise.
    for (Touch& touch : in.touches) {
        touch.Phase = TouchPhase::Stationary;
        touch.DeltaPosition = {};
    }
    // Ends held back in the last frame are applied now, before the new events, so a new TouchDown
    // with the same finger id starts a touch of its own.
    for (const auto& end : deferredEnds) {
        for (Touch& touch : in.touches) {
            if (touch.FingerId == end.id) {
                touch.DeltaPosition = end.position - touch.Position;
                touch.Position = end.position;
                touch.Phase = end.phase;
            }
        }
    }
    deferredEnds.clear();
    // The held keys and buttons and the mouse position are not cleared: they last until an event
    // changes them.
    in.keysDown.reset();
    in.keysUp.reset();
    for (int b = 0; b < 3; ++b) {
        in.mouseDown[b] = false;
        in.mouseUp[b] = false;
    }
    in.typedText.clear();
    in.wheel = {};

    auto findTouch = [&in](std::int64_t id) -> Touch* {
        for (Touch& touch : in.touches) {
            // Lifted touches are passed over, since the list can hold an ended touch and a new one
            // with the same id in one frame.
            if (touch.FingerId == id && touch.Phase != TouchPhase::Ended &&
                touch.Phase != TouchPhase::Cancelled) {
                return &touch;
            }
        }
        return nullptr;
    };
    for (const InputEvent& event : queued) {
        const auto button = static_cast<size_t>(event.Button);
        switch (event.Type) {
            case InputEventType::TouchDown:
                // A second down for a finger already on the screen just moves it; no new touch
                // begins.
                if (Touch* touch = findTouch(event.PointerId)) {
                    touch->Position = event.Position;
                } else {
                    in.touches.push_back({event.PointerId, TouchPhase::Began, event.Position, {}});
                }
                break;
            case InputEventType::TouchMove:
                if (Touch* touch = findTouch(event.PointerId)) {
                    // Movement adds up over a frame's events: from 10 to 14 and then to 20 gives 4
                    // + 6 = 10.
                    touch->DeltaPosition = touch->DeltaPosition + (event.Position - touch->Position);
                    touch->Position = event.Position;
                    // A touch that begins and moves in one frame stays Began, or DispatchPointers
                    // would miss the press.
                    if (touch->Phase != TouchPhase::Began) {
                        touch->Phase = TouchPhase::Moved;
                    }
                }
                break;
            case InputEventType::TouchUp:
            case InputEventType::TouchCancel: {
                const TouchPhase phase =
                    event.Type == InputEventType::TouchUp ? TouchPhase::Ended : TouchPhase::Cancelled;
                if (Touch* touch = findTouch(event.PointerId)) {
                    // A cancel event carries no position, so the touch keeps its last one.
                    const Vec2 position =
                        event.Type == InputEventType::TouchUp ? event.Position : touch->Position;
                    // A touch has one phase per frame, so an end in the frame of first contact
                    // waits: this frame shows Began and the next shows the end. Without that, the
                    // press would never reach its handler.
                    if (touch->Phase == TouchPhase::Began) {
                        deferredEnds.push_back({touch->FingerId, phase, position});
                    } else {
                        touch->DeltaPosition = touch->DeltaPosition + (position - touch->Position);
                        touch->Position = position;
                        touch->Phase = phase;
                    }
                }
                break;
            }
            case InputEventType::MouseDown:
                // A button without a slot in the arrays is ignored, though the event's position
                // still counts.
                if (button < 3) {
                    in.mouseDown[button] = true;
                    in.mouseHeld[button] = true;
                }
                in.mousePosition = event.Position;
                break;
            case InputEventType::MouseUp:
                if (button < 3) {
                    in.mouseUp[button] = true;
                    // A quick click leaves mouseDown and mouseUp both true for the frame, with
                    // mouseHeld false.
                    in.mouseHeld[button] = false;
                }
                in.mousePosition = event.Position;
                break;
            case InputEventType::MouseMove:
                in.mousePosition = event.Position;
                break;
            case InputEventType::KeyDown:
                // Unknown is dropped, and Count or above would lie outside the key sets.
                if (event.KeyCode != Key::Unknown && event.KeyCode < Key::Count) {
                    in.keysDown.set(static_cast<size_t>(event.KeyCode));
                    in.keysHeld.set(static_cast<size_t>(event.KeyCode));
                }
                break;
            case InputEventType::KeyUp:
                if (event.KeyCode != Key::Unknown && event.KeyCode < Key::Count) {
                    in.keysUp.set(static_cast<size_t>(event.KeyCode));
                    in.keysHeld.reset(static_cast<size_t>(event.KeyCode));
                }
                break;
            case InputEventType::Text:
                // Several text events in one frame join in the order they were queued.
                in.typedText += event.Text;
                break;
            case InputEventType::MouseWheel:
                in.wheel = in.wheel + event.Position;
                break;
        }
    }
    // A resting finger sends no events but still counts as input.
    if (!queued.empty() || !in.touches.empty()) {
        lastInputTime = Time::Now();
    }
    queued.clear();
}

void InputSystem::DispatchPointers() {
    if (frame.touches.empty()) {
        return;
    }
    // Handlers run code that may change the frame, for example through Reset, so the loop walks a
    // copy.
    const std::vector<Touch> touches = frame.touches;
    for (const Touch& touch : touches) {
        const PointerEventData data{touch.FingerId, touch.Position};
        if (touch.Phase == TouchPhase::Began) {
            Component* target = FindPointerTarget(touch.Position);
            // The old field ends its edit before the new target hears of the press, so its
            // OnEndEdit comes first. A press on the field itself keeps the focus.
            if (InputField* field = focused.Get(); field != nullptr && field != target) {
                field->EndEdit();
            }
            // The release goes to the component pressed here, even if the finger has moved off it
            // by then.
            pressed[touch.FingerId] = Ref<Component>(target);
            if (target != nullptr) {
                target->AsPointerHandler()->OnPointerDown(data);
            }
        } else if (touch.Phase == TouchPhase::Ended || touch.Phase == TouchPhase::Cancelled) {
            auto it = pressed.find(touch.FingerId);
            if (it == pressed.end()) {
                continue;
            }
            Component* target = it->second.Get();
            // Removed before any handler runs, as a handler that calls Reset would make the
            // iterator invalid.
            pressed.erase(it);
            // The press hit nothing that takes pointers, for instance, so there is no one to tell.
            if (target == nullptr) {
                continue;
            }
            PointerHandler* handler = target->AsPointerHandler();
            handler->OnPointerUp(data);
            // A click needs a lift, not a cancel, over the same component that was pressed;
            // sliding off it first gives OnPointerUp alone.
            if (touch.Phase == TouchPhase::Ended && IsAlive(target->Id()) &&
                FindPointerTarget(touch.Position) == target) {
                handler->OnPointerClick(data);
            }
        }
    }
}

// Records the field and no more; InputField's Focus and EndEdit call this and keep the field's own
// flag.
void InputSystem::SetFocused(InputField* field) {
    focused = field;
}

// Drops the focus and the pressed targets without telling them: no OnEndEdit, OnPointerUp or click
// is raised from here.
void InputSystem::Reset() {
    queued.clear();
    frame = Frame{};
    deferredEnds.clear();
    pressed.clear();
    focused.Reset();
    // The same value a new system starts with.
    lastInputTime = -1e9;
}

}  // namespace Engine::Detail
