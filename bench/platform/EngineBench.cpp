// One engine frame of a busy board (120 sprites, 250 running tweens, 100 colliders, a small HUD) and
// the touch hit test among 100 colliders.

#include <vector>

#include <benchmark/benchmark.h>

#include "platform/engine/Engine.h"
#include "platform/headless/HeadlessBackend.h"

namespace {

// Builds one synthetic scene through BuildBoard and measures two things on it: a whole engine
// frame, and a circle query against the tile colliders. Both benchmarks work on the engine's
// global state, so each resets it, creates a headless backend, builds the scene and steps two
// frames before timing starts, then resets again while the backend still exists. The query loop
// runs no frames, so the tweens stay where those two steps left them.
constexpr int TileLayer = 8;

// A 10 x 10 board of tiles with colliders under a board object, 20 more sprites, and a HUD.
void BuildBoard() {
    using Engine::GameObject;
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->AddComponent<Engine::Camera>()->OrthographicSize = 5;
    GameObject* board = GameObject::Create("Board");
    for (int row = 0; row < 10; ++row) {
        for (int column = 0; column < 10; ++column) {
            GameObject* tile = GameObject::Create("Tile", board);
            tile->SetLayer(TileLayer);
            // Columns run from x = -2.25 to 1.8 and rows from y = 2.25 down to -1.8; the 0.45
            // pitch equals the collider size, so neighbours touch without gaps.
            tile->SetLocalPosition(
                {0.45f * static_cast<float>(column - 5), 0.45f * static_cast<float>(5 - row), 0});
            auto* sprite = tile->AddComponent<Engine::SpriteRenderer>();
            sprite->SetSprite("packs/fruit/0.svg");
            sprite->SetSize({0.45f, 0.45f});
            tile->AddComponent<Engine::BoxCollider2D>()->Size = {0.45f, 0.45f};
        }
    }
    for (int i = 0; i < 20; ++i) {
        GameObject* effect = GameObject::Create("Effect");
        auto* sprite = effect->AddComponent<Engine::SpriteRenderer>();
        sprite->SetSprite("effects/spark.svg");
        sprite->SortOrder = i % 3;
    }
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Engine::Canvas>();
    for (int i = 0; i < 6; ++i) {
        GameObject* entry = GameObject::Create("Entry", canvas);
        auto* rect = entry->AddComponent<Engine::RectTransform>();
        rect->AnchoredPosition = {static_cast<float>(i * 150 - 400), 800};
        entry->AddComponent<Engine::Image>();
        GameObject* text = GameObject::Create("Amount", entry);
        text->AddComponent<Engine::RectTransform>()->Stretch();
        text->AddComponent<Engine::Label>()->SetText("12");
    }
    // 250 running tweens: endless back-and-forth moves of the tiles plus scales and fades.
    std::vector<Engine::SpriteRenderer*> sprites = Engine::FindObjectsOfType<Engine::SpriteRenderer>();
    // Shared by the three loops below, which add 100 moves, 100 scales and then 50 fades to reach
    // 250.
    int made = 0;
    for (size_t i = 0; i < board->ChildCount() && made < 250; ++i, ++made) {
        GameObject* tile = board->Child(i);
        Engine::Tweens::Move(*tile, tile->Position() + Platform::Vec3{0, -0.45f, 0}, 1.0)
            .SetLoops(-1, Engine::LoopType::Yoyo);
    }
    for (size_t i = 0; i < board->ChildCount() && made < 250; ++i, ++made) {
        Engine::Tweens::Scale(*board->Child(i), 0.8f, 0.5).SetLoops(-1, Engine::LoopType::Yoyo);
    }
    // Has no bound on i, so the index wraps around the sprite list if more fades are needed than
    // there are sprites.
    for (size_t i = 0; made < 250; ++i, ++made) {
        Engine::Tweens::Fade(*sprites[i % sprites.size()], 0.2f, 0.75).SetLoops(-1, Engine::LoopType::Yoyo);
    }
}

void EngineFrame(benchmark::State& state) {
    Engine::Reset();
    Engine::HeadlessBackend backend;
    backend.SetKeepDrawList(true);  // the frame builds its draw list, as a backend that draws has it
    BuildBoard();
    backend.Step(2);
    for (auto _ : state) {
        Engine::RunFrame(1.0 / 60.0);
    }
    // Both counters are read before the reset, while the scene and its tweens still exist.
    state.counters["sprites"] = static_cast<double>(backend.LastDrawList().Sprites.size());
    state.counters["tweens"] = Engine::Tweens::ActiveCount();
    Engine::Reset();
}
BENCHMARK(EngineFrame)->Unit(benchmark::kMicrosecond);

void OverlapCircleAmong100Colliders(benchmark::State& state) {
    Engine::Reset();
    Engine::HeadlessBackend backend;
    BuildBoard();
    backend.Step(2);
    std::vector<Engine::BoxCollider2D*> hits;
    hits.reserve(8);
    float x = -2.0f;
    for (auto _ : state) {
        // Sweeps x in small steps and jumps back to -2 once past 2, so queries meet tile centres
        // and borders alike. At y = 0.3 the circle lies within the resting band of row 4 (0.225 to
        // 0.675).
        x = x > 2.0f ? -2.0f : x + 0.037f;
        // The same vector is passed each time, with room reserved beforehand, to keep allocation
        // out of the timing.
        Engine::Physics2D::OverlapCircleAll({x, 0.3f}, 0.05f, Engine::LayerBit(TileLayer), hits);
        benchmark::DoNotOptimize(hits.data());
    }
    Engine::Reset();
}
BENCHMARK(OverlapCircleAmong100Colliders)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
