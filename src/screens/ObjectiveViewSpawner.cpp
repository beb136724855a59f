/*
 * Lays out one entry per objective of the level in a centred row when the scene starts. Step and
 * scale are worked out once for the whole row; then each entry is placed, given its tile's icon
 * and colour, and activated. Without targets nothing is spawned.
 */
#include "screens/ObjectiveViewSpawner.h"

#include <algorithm>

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
    // Up to six entries: when the row is too narrow for them at full size, they come closer and shrink.
    const auto* row = parent ? parent->GetComponent<Engine::RectTransform>() : nullptr;
    const float width = row ? row->SizeDelta.x : 1080.0f;
    const float count = static_cast<float>(models.size() > 0 ? models.size() : 1);
    // Six models in a row 1080 wide get at most 180 each: if spacing were 240, step would be 180,
    // scale 0.75 and first -450, so the last entry lies at 450 and the row stays centred on 0.
    const float step = std::min(spacing, width / count);
    const float scale = std::min(1.0f, step / spacing);
    const float first = -step * 0.5f * (count - 1);
    for (size_t i = 0; i < models.size(); ++i) {
        ObjectiveModel* model = models[i].get();
        const TileSharedData* art = tileDatabase ? tileDatabase->GetTileData(model->Id, pack) : nullptr;
        ObjectiveView* entry = Spawn();
        if (!entry) {
            return;
        }
        if (auto* rect = entry->Owner().GetComponent<Engine::RectTransform>()) {
            rect->AnchoredPosition = {first + step * static_cast<float>(i), 0};
        }
        entry->Owner().SetLocalScale({scale, scale, 1});
        // An objective whose tile has no data still gets an entry, white and with an empty icon
        // name.
        const Color color = art ? art->Color : Color::White();
        entry->Init(model, art ? art->Icon : std::string(),
                    Engine::Color{color.r, color.g, color.b, color.a});
        entry->Owner().SetActive(true);
        if (setAsFlyDestination) {
            model->View = entry;
        }
    }
}
