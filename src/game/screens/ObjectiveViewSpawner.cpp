#include "game/screens/ObjectiveViewSpawner.h"

#include <algorithm>
#include <vector>

#include "logic/core/RunContext.h"
#include "logic/core/Settings.h"
#include "logic/levels/Level.h"
#include "logic/levels/TileDatabase.h"
#include "logic/rules/ObjectiveModel.h"
#include "logic/rules/RefereeModel.h"
#include "platform/engine/RectTransform.h"

void ObjectiveViewSpawner::Start() {
    const auto& targets = RunContext::Current().Info.Targets;
    if (!targets || !targets->TargetModels) {
        return;
    }
    std::vector<ObjectiveModel*> models;
    for (const auto& model : *targets->TargetModels) {
        if (model && (!onlyUnmet || model->RemainingAmount() > 0)) {
            models.push_back(model.get());
        }
    }
    const auto& level = Settings::Level();
    const PackName pack = level ? level->Pack() : PackName::Colors;
    // Up to six entries: when the row is too narrow for them at full size, they come closer and shrink.
    const auto* row = parent ? parent->GetComponent<Engine::RectTransform>() : nullptr;
    const float width = row ? row->SizeDelta.x : 1080.0f;
    const float count = static_cast<float>(models.size() > 0 ? models.size() : 1);
    const float step = std::min(spacing, width / count);
    const float scale = std::min(1.0f, step / spacing);
    const float first = -step * 0.5f * (count - 1);
    for (size_t i = 0; i < models.size(); ++i) {
        ObjectiveModel* model = models[i];
        const TileSharedData* art = tileDatabase ? tileDatabase->GetTileData(model->Id, pack) : nullptr;
        ObjectiveView* entry = Spawn();
        if (!entry) {
            return;
        }
        if (auto* rect = entry->Owner().GetComponent<Engine::RectTransform>()) {
            rect->AnchoredPosition = {first + step * static_cast<float>(i), 0};
        }
        entry->Owner().SetLocalScale({scale, scale, 1});
        entry->Init(model, art ? art->Icon : std::string(), art ? art->Color : Platform::Color::White());
        entry->Owner().SetActive(true);
        if (setAsFlyDestination) {
            model->View = entry;
        }
    }
}
