/*
 * Turns world sprites into screen rectangles using one scale worked out from the camera, and
 * leaves out those that cannot show.
 */
#include "platform/engine/ScreenProjection.h"

#include <cmath>

namespace Engine {

ScreenProjection::ScreenProjection(const CameraView& camera, PixelSize screen)
    : center(camera.Center),
      width(static_cast<float>(screen.width)),
      height(static_cast<float>(screen.height)) {
    // Otherwise the scale stays 0 and Valid is false. A height of 1000 with HalfHeight 5 gives 100
    // pixels per unit.
    if (camera.HalfHeight > 0 && height > 0 && std::isfinite(camera.HalfHeight)) {
        pixelsPerUnit = height / (2.0f * camera.HalfHeight);
    }
}

std::optional<ScreenQuad> ScreenProjection::Place(const SpriteDraw& sprite) const {
    if (!Valid() || !(sprite.Tint.a > 0)) {
        return std::nullopt;
    }
    const float w = std::abs(sprite.Size.x * sprite.Scale.x) * pixelsPerUnit;
    const float h = std::abs(sprite.Size.y * sprite.Scale.y) * pixelsPerUnit;
    // The negated test also rejects NaN.
    if (!(w >= 0.5f && h >= 0.5f) || !std::isfinite(w) || !std::isfinite(h)) {
        return std::nullopt;
    }
    const float cx = width * 0.5f + (sprite.Position.x - center.x) * pixelsPerUnit;
    const float cy = height * 0.5f - (sprite.Position.y - center.y) * pixelsPerUnit;
    // Half the diagonal covers any rotation: a 30 by 40 rectangle reaches 25 pixels from its
    // centre.
    const float reach = 0.5f * std::hypot(w, h);
    if (!std::isfinite(cx) || !std::isfinite(cy) || cx + reach < 0 || cx - reach > width || cy + reach < 0 ||
        cy - reach > height) {
        return std::nullopt;
    }
    return ScreenQuad{cx, cy, w, h};
}

}  // namespace Engine
