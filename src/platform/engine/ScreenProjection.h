#pragma once

#include <optional>

#include "platform/engine/DrawList.h"

namespace Engine {

// A world sprite's rectangle in screen pixels (y down), before its rotation: its centre and size.
struct ScreenQuad {
    float centerX = 0;
    float centerY = 0;
    float width = 0;
    float height = 0;
};

// The camera's orthographic view of the world on a screen of square pixels, HalfHeight world units
// from the centre to the top edge: where each sprite of a draw list lands, for the backends that draw.
class ScreenProjection {
public:
    ScreenProjection(const CameraView& camera, PixelSize screen);

    // False when nothing can show (no screen, or a camera that sees no height).
    bool Valid() const { return pixelsPerUnit > 0; }

    // Where the sprite shows, or nothing when it shows nowhere: transparent, smaller than half a pixel,
    // off the screen whatever its rotation, or with a transform that is not finite.
    std::optional<ScreenQuad> Place(const SpriteDraw& sprite) const;

private:
    Vec2 center;
    float width = 0;
    float height = 0;
    float pixelsPerUnit = 0;
};

}  // namespace Engine
