#include "platform/engine/ScreenProjection.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using Engine::ScreenProjection;
using Engine::SpriteDraw;

// A camera 10 world units high on a 1000 x 2000 screen: 200 pixels a unit, the world origin at the
// screen's centre.
const Engine::CameraView Camera{{0, 0}, 5.0f};
const Engine::PixelSize Screen{1000, 2000};

SpriteDraw Sprite(Platform::Vec3 position, Platform::Vec2 size = {1, 1}) {
    SpriteDraw sprite;
    sprite.Asset = "tiles/a.svg";
    sprite.Position = position;
    sprite.Size = size;
    return sprite;
}

TEST(ScreenProjectionTest, PlacesASpriteInPixelsWithYDown) {
    const ScreenProjection projection(Camera, Screen);
    ASSERT_TRUE(projection.Valid());
    SpriteDraw sprite = Sprite({1, 2, 0}, {1, 0.5f});
    sprite.Scale = {-2, 1};  // a mirrored sprite keeps its size
    const auto quad = projection.Place(sprite);
    ASSERT_TRUE(quad);
    EXPECT_FLOAT_EQ(quad->centerX, 500 + 200);
    EXPECT_FLOAT_EQ(quad->centerY, 1000 - 400);
    EXPECT_FLOAT_EQ(quad->width, 400);
    EXPECT_FLOAT_EQ(quad->height, 100);
}

TEST(ScreenProjectionTest, SpritesThatShowNowhereAreLeftOut) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        SpriteDraw sprite;
    };
    SpriteDraw transparent = Sprite({0, 0, 0});
    transparent.Tint.a = 0;
    const Case cases[] = {
        {"transparent", transparent},
        {"smaller than half a pixel", Sprite({0, 0, 0}, {0.002f, 1})},
        {"beyond the right edge", Sprite({3.6f, 0, 0})},
        {"beyond the top edge", Sprite({0, 5.8f, 0})},
        {"a position that is not a number", Sprite({nan, 0, 0})},
        {"an endless size", Sprite({0, 0, 0}, {inf, 1})},
    };
    const ScreenProjection projection(Camera, Screen);
    for (const Case& test : cases) {
        EXPECT_FALSE(projection.Place(test.sprite)) << test.name;
    }
    // Its rectangle is just off the right edge, but a corner of it shows when it turns.
    EXPECT_TRUE(projection.Place(Sprite({3.1f, 0, 0})));
}

TEST(ScreenProjectionTest, NoScreenOrACameraThatSeesNothingPlacesNothing) {
    EXPECT_FALSE(ScreenProjection(Camera, {0, 0}).Valid());
    EXPECT_FALSE(ScreenProjection({{0, 0}, 0.0f}, Screen).Valid());
    EXPECT_FALSE(ScreenProjection(Camera, {0, 0}).Place(Sprite({0, 0, 0})));
}

}  // namespace
