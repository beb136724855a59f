#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"

namespace Engine {

// Base of the drawn user-interface elements (images and labels): a colour and whether the element
// catches pointer presses (a raycast target blocks whatever lies under it).
class Graphic : public Component {
public:
    static constexpr std::uint8_t Roles = RoleBit(ComponentRole::Graphic);

    bool RaycastTarget = true;

    Color Tint() const { return tint; }
    void SetTint(Color value) { tint = value; }
    float Alpha() const { return tint.a; }
    void SetAlpha(float value) { tint.a = value; }

private:
    Color tint;
};

}  // namespace Engine
