#pragma once

#include <string>

#include "platform/engine/Graphic.h"

namespace Engine {

// A user-interface image: a texture asset (or a plain rectangle) in a colour, of which the left
// FillAmount fraction is shown.
class Image : public Graphic {
public:
    static constexpr std::uint8_t Roles = RoleBit(ComponentRole::Graphic) | RoleBit(ComponentRole::Image);

    const std::string& Sprite() const { return sprite; }
    void SetSprite(std::string assetPath) { sprite = std::move(assetPath); }
    float FillAmount() const { return fillAmount; }
    // Clamped to 0..1.
    void SetFillAmount(float value);

private:
    std::string sprite;
    float fillAmount = 1;
};

}  // namespace Engine
