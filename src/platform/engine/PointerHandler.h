#pragma once

#include <cstdint>

#include "platform/engine/MathTypes.h"

namespace Engine {

struct PointerEventData {
    std::int64_t PointerId = 0;
    Vec2 ScreenPosition;
};

// Implemented by components that react to pointer presses: user-interface controls (hit through their
// object's or a child's graphic, the top-most first) and world objects with a collider (hit when no
// user-interface element lies under the pointer). A click is a press and a release on the same handler.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) { (void)data; }
    virtual void OnPointerUp(const PointerEventData& data) { (void)data; }
    virtual void OnPointerClick(const PointerEventData& data) { (void)data; }
};

}  // namespace Engine
