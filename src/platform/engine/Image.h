#pragma once

#include <string>

#include "platform/engine/Graphic.h"
#include "platform/engine/ImageSlice.h"

namespace Engine {

// A user-interface image: a texture asset (or a plain rectangle) in a colour, of which the left
// FillAmount fraction is shown. With a slice, a wholly filled image keeps its picture's corners and
// borders at their shape at any size (ImageSlice).
class Image : public Graphic {
public:
    static constexpr std::uint8_t Roles = RoleBit(ComponentRole::Graphic) | RoleBit(ComponentRole::Image);

    const std::string& Sprite() const { return sprite; }
    void SetSprite(std::string assetPath) { sprite = std::move(assetPath); }
    float FillAmount() const { return fillAmount; }
    // Clamped to 0..1.
    void SetFillAmount(float value);
    const ImageSlice& Slice() const { return slice; }
    void SetSlice(const ImageSlice& value) { slice = value; }

private:
    std::string sprite;
    float fillAmount = 1;
    ImageSlice slice;
};

}  // namespace Engine
