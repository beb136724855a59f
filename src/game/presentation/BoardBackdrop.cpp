#include "game/presentation/BoardBackdrop.h"

#include "logic/board/GridModel.h"
#include "logic/core/Container.h"
#include "logic/presentation/PositionHelper.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRenderer.h"

namespace {

void AddPlate(Engine::GameObject& parent, const std::string& name, const std::string& sprite,
              Platform::Vec3 position, float size, int sortOrder, float alpha) {
    Engine::GameObject* plate = Engine::GameObject::Create(name, &parent);
    plate->SetPosition({position.x, position.y, 0});
    auto* renderer = plate->AddComponent<Engine::SpriteRenderer>();
    renderer->SetSprite(sprite);
    renderer->SetSize({size, size});
    renderer->SortOrder = sortOrder;
    renderer->SetAlpha(alpha);
}

}  // namespace

void BoardBackdrop::Start() {
    const MatchCore::GridModel* model = Container::Model;
    if (!model) {
        return;
    }
    const float size = PositionHelper::TileSize();
    for (int row = 0; row < model->Rows(); ++row) {
        for (int column = 0; column < model->Columns(); ++column) {
            const MatchCore::EnvironmentCell* cell = model->Environments(row, column);
            const Platform::Vec3 position = PositionHelper::GetTilePosition(row, column);
            if (cell && !cell->IsTileHolder()) {
                AddPlate(Owner(), "Block", blockSprite, position, size, sortOrder + 1, 1);
                continue;
            }
            AddPlate(Owner(), "Cell", cellSprite, position, size, sortOrder, 1);
            if (dynamic_cast<const MatchCore::GlassCell*>(cell)) {
                AddPlate(Owner(), "Glass", glassSprite, position, size, glassSortOrder, 0.45f);
            }
        }
    }
}
