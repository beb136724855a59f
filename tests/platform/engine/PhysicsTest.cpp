/*
 * Tests overlap queries against box colliders and the camera's mapping between screen and world.
 * Colliders are placed through their object's transform and queried straight away, without
 * stepping a frame, so the queries must read current positions, scales, rotations and switches.
 * The camera test works on a portrait screen and finally steps one frame to see the camera's size
 * arrive in the draw list.
 */
#include "EngineFixture.h"

using Engine::BoxCollider2D;
using Engine::GameObject;
using Engine::Physics2D;

namespace {

constexpr int TileLayer = 8;

// Builds a square collider 0.45 wide, centred on the position, so its sides lie 0.225 from the
// centre. Tests that need another shape change Size afterwards.
BoxCollider2D* Tile(const char* name, Platform::Vec3 position, int layer = TileLayer) {
    GameObject* object = GameObject::Create(name);
    object->SetLayer(layer);
    object->SetLocalPosition(position);
    auto* collider = object->AddComponent<BoxCollider2D>();
    collider->Size = {0.45f, 0.45f};
    return collider;
}

}  // namespace

TEST_F(EngineTest, CircleOverlapJustInsideAndJustOutsideACollider) {
    Tile("Tile", {0, 0, 0});
    // Half the tile's width. With a query radius of 0.05, a point 0.04 beyond the side touches and
    // one 0.06 beyond does not. The last corner case matters most: it is within 0.05 on both axes
    // but 0.057 away in a straight line, so a test on a box grown by the radius would wrongly
    // accept it.
    const float edge = 0.225f;
    const struct {
        Platform::Vec2 point;
        bool hits;
    } cases[] = {
        {{edge + 0.04f, 0}, true},
        {{edge + 0.06f, 0}, false},
        {{0, -edge - 0.04f}, true},
        {{0, -edge - 0.06f}, false},
        {{edge + 0.03f, edge + 0.03f}, true},   // corner: 0.042 away
        {{edge + 0.04f, edge + 0.04f}, false},  // corner: 0.057 away
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
        EXPECT_EQ(Physics2D::OverlapCircleAll(c.point, 0.05f, Engine::LayerBit(TileLayer)).size(),
                  c.hits ? 1u : 0u);
    }
}

TEST_F(EngineTest, OverlapKeepsCreationOrderAndFiltersLayersAndSwitches) {
    BoxCollider2D* first = Tile("A", {0, 0, 0});
    BoxCollider2D* second = Tile("B", {0.45f, 0, 0});
    BoxCollider2D* otherLayer = Tile("C", {0.2f, 0, 0}, 3);
    // The point lies on the side shared by A, which ends at x = 0.225, and B, which begins there.
    // C spans -0.025 to 0.425 and covers it too, so just the layer mask keeps C out.
    const Platform::Vec2 border{0.225f, 0};
    EXPECT_EQ(Physics2D::OverlapCircleAll(border, 0.05f, Engine::LayerBit(TileLayer)),
              (std::vector<BoxCollider2D*>{first, second}));
    EXPECT_EQ(Physics2D::OverlapCircleAll(border, 0.05f).size(), 3u);
    first->SetEnabled(false);
    otherLayer->Owner().SetActive(false);
    // A drops out through its component's switch and C through its object's, so either one is
    // enough to hide a collider.
    EXPECT_EQ(Physics2D::OverlapCircleAll(border, 0.05f), (std::vector<BoxCollider2D*>{second}));
}

TEST_F(EngineTest, ScaledAndRotatedCollidersFollowTheirObject) {
    BoxCollider2D* collider = Tile("Rocket", {1, 1, 0});
    collider->Size = {1, 0.2f};
    collider->Owner().SetLocalRotation(90);
    // Turned by 90 degrees, the 1 x 0.2 box covers x 0.9 to 1.1 and y 0.5 to 1.5, so (1, 1.45) is
    // inside and (1.45, 1) is outside.
    EXPECT_EQ(Physics2D::OverlapPoint({1, 1.45f}), collider);
    EXPECT_EQ(Physics2D::OverlapPoint({1.45f, 1}), nullptr);
    // Scale applies before rotation: the factor 3 on local y turns the thin side from 0.2 into
    // 0.6, which after the turn spans x 0.7 to 1.3 and takes in 1.25.
    collider->Owner().SetLocalScale({1, 3, 1});
    EXPECT_EQ(Physics2D::OverlapPoint({1.25f, 1}), collider);
}

TEST_F(EngineTest, CameraMapsScreenPointsToTheWorldPlane) {
    backend.SetScreenSize({1080, 1920});
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetLocalPosition({0, 1, -10});
    auto* camera = cameraObject->AddComponent<Engine::Camera>();
    camera->OrthographicSize = 4;
    ASSERT_EQ(Engine::Camera::Main(), camera);
    const Platform::Vec3 center = camera->ScreenPointToRay({540, 960, 0}).Origin;
    EXPECT_NEAR(center.x, 0, 1e-5f);
    EXPECT_NEAR(center.y, 1, 1e-5f);
    const Platform::Vec3 topLeft = camera->ScreenToWorldPoint({0, 0, 0});
    // OrthographicSize is half the visible height, so half the width is 4 * 1080 / 1920 = 2.25.
    // Screen y runs downwards, so pixel row 0 maps to the camera's y of 1 plus 4, which is 5.
    EXPECT_NEAR(topLeft.x, -4 * 1080.0f / 1920.0f, 1e-5f);
    EXPECT_NEAR(topLeft.y, 5, 1e-5f);
    const Platform::Vec3 back = camera->WorldToScreenPoint({1.5f, -2, 0});
    const Platform::Vec3 again = camera->ScreenToWorldPoint(back);
    EXPECT_NEAR(again.x, 1.5f, 1e-4f);
    EXPECT_NEAR(again.y, -2, 1e-4f);
    // Has to be on before the step whose draw list is read afterwards.
    backend.SetKeepDrawList(true);
    backend.Step(1);
    EXPECT_FLOAT_EQ(backend.LastDrawList().Camera.HalfHeight, 4);
}
