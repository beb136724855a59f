#include "screens/ObjectiveViewSpawner.h"

#include "core/GameInfo.h"
#include "core/Settings.h"
#include "levels/Level.h"
#include "levels/TileDatabase.h"
#include "platform/engine/RectTransform.h"
#include "rules/ObjectiveModel.h"
#include "rules/RefereeModel.h"

void ObjectiveViewSpawner::Start() {
    const auto& targets = GameInfo::Targets;
    if (!targets || !targets->TargetModels) {
        return;
    }
    const auto& models = *targets->TargetModels;
    const auto& level = Settings::Level();
    const PackName pack = level ? level->Pack() : PackName::Colors;
    const float first = -spacing * 0.5f * static_cast<float>(models.size() > 0 ? models.size() - 1 : 0);
    for (size_t i = 0; i < models.size(); ++i) {
        ObjectiveModel* model = models[i].get();
        const TileSharedData* art = tileDatabase ? tileDatabase->GetTileData(model->Id, pack) : nullptr;
        ObjectiveView* entry = Spawn();
        if (!entry) {
            return;
        }
        if (auto* rect = entry->Owner().GetComponent<Engine::RectTransform>()) {
            rect->AnchoredPosition = {first + spacing * static_cast<float>(i), 0};
        }
        const Color color = art ? art->Color : Color::White();
        entry->Init(model, art ? art->Icon : std::string(),
                    Engine::Color{color.r, color.g, color.b, color.a});
        entry->Owner().SetActive(true);
        if (setAsFlyDestination) {
            model->View = entry;
        }
    }
}
