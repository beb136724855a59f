#include "game/screens/ObjectiveViewSpawner.h"

#include <algorithm>
#include <vector>

#include "logic/core/ObjectiveModel.h"
#include "logic/core/RefereeModel.h"
#include "logic/core/RunContext.h"
#include "logic/core/Settings.h"
#include "logic/levels/Level.h"
#include "logic/levels/TileDatabase.h"
#include "platform/engine/RectTransform.h"

void ObjectiveViewSpawner::Start() {
    const auto& targets = run.Info.Targets;
    if (!targets || !targets->TargetModels) {
        return;
    }
    std::vector<ObjectiveModel*> models;
    for (const auto& model : *targets->TargetModels) {
        if (model && (!onlyUnmet || model->RemainingAmount() > 0)) {
            models.push_back(model.get());
        }
    }
    const auto& level = run.PlayedLevel();
    const PackName pack = level ? level->Pack() : PackName::Colors;
    // Up to six entries: when the row is too narrow for them at full size, they come closer and shrink.
    const auto* row = parent ? parent->GetComponent<Engine::RectTransform>() : nullptr;
    const float width = row ? row->SizeDelta.x : 1080.0f;
    const size_t total = models.size() > 0 ? models.size() : 1;
    const size_t across = perRow > 0 ? std::min(total, static_cast<size_t>(perRow)) : total;
    const size_t lines = (total + across - 1) / across;
    const float step = std::min(spacing, width / static_cast<float>(across));
    const float scale = std::min(1.0f, step / spacing);
    const float top = rowSpacing * 0.5f * static_cast<float>(lines - 1);
    for (size_t i = 0; i < models.size(); ++i) {
        ObjectiveModel* model = models[i];
        const TileSharedData* art = tileDatabase ? tileDatabase->GetTileData(model->Id, pack) : nullptr;
        ObjectiveView* entry = Spawn();
        if (!entry) {
            return;
        }
        if (auto* rect = entry->Owner().GetComponent<Engine::RectTransform>()) {
            // Each line is centred on its own, so a short last line sits in the middle.
            const size_t line = i / across;
            const size_t onLine = std::min(across, models.size() - line * across);
            const float first = -step * 0.5f * static_cast<float>(onLine - 1);
            rect->AnchoredPosition = {first + step * static_cast<float>(i % across),
                                      top - rowSpacing * static_cast<float>(line)};
        }
        entry->Owner().SetLocalScale({scale, scale, 1});
        entry->Init(model, art ? art->Icon : std::string(), art ? art->Color : Platform::Color::White());
        entry->Owner().SetActive(true);
        if (setAsFlyDestination) {
            model->View = entry;
        }
    }
}
