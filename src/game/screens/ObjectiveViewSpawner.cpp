/*
 * Makes one entry per objective and lays the entries out in centred lines. Start collects the
 * models, spawns the entries, arranges them and only then fills and shows them, pairing models and
 * entries by index. Arrange depends only on the entries and the public settings, so it can be
 * called at any time, even before Start, when it has nothing to place.
 */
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
    for (size_t i = 0; i < models.size(); ++i) {
        ObjectiveView* entry = Spawn();
        if (!entry) {
            // Entries made so far still match the first models, and the loops below run over the
            // entries, not the models.
            break;
        }
        // The template's font size is kept because Arrange overwrites the label's.
        entries.push_back({entry, entry->amountText ? entry->amountText->FontSize : 0.0f});
    }
    // Placed before they are shown.
    Arrange();
    for (size_t i = 0; i < entries.size(); ++i) {
        ObjectiveModel* model = models[i];
        ObjectiveView* entry = entries[i].view;
        const TileSharedData* art = tileDatabase ? tileDatabase->GetTileData(model->Id, pack) : nullptr;
        entry->Init(model, art ? art->Icon : std::string(), art ? art->Color : Platform::Color::White());
        entry->Owner().SetActive(true);
        if (setAsFlyDestination) {
            model->View = entry;
        }
    }
}

void ObjectiveViewSpawner::Arrange() {
    // Up to six entries: when the row is too narrow for them at full size, they come closer and shrink.
    const auto* row = parent ? parent->GetComponent<Engine::RectTransform>() : nullptr;
    const float width = row ? row->SizeDelta.x : 1080.0f;
    const float grown = std::max(entryScale, 0.01f);
    // Counting at least one entry keeps the divisions below from dividing by zero.
    const size_t total = entries.size() > 0 ? entries.size() : 1;
    const size_t across = perRow > 0 ? std::min(total, static_cast<size_t>(perRow)) : total;
    // Rounds up: 7 entries at 3 across need (7 + 2) / 3 = 3 lines.
    const size_t lines = (total + across - 1) / across;
    // Six entries in a width of 1080 get a step of 180 instead of 220, and so a scale of about
    // 0.82.
    const float step = std::min(spacing * grown, width / static_cast<float>(across));
    const float scale = std::min(grown, step / spacing);
    const float lineStep = rowSpacing * grown;
    const float top = lineStep * 0.5f * static_cast<float>(lines - 1);
    for (size_t i = 0; i < entries.size(); ++i) {
        ObjectiveView* entry = entries[i].view;
        if (auto* rect = entry->Owner().GetComponent<Engine::RectTransform>()) {
            // Each line is centred on its own, so a short last line sits in the middle.
            const size_t line = i / across;
            const size_t onLine = std::min(across, entries.size() - line * across);
            const float first = -step * 0.5f * static_cast<float>(onLine - 1);
            rect->AnchoredPosition = {first + step * static_cast<float>(i % across),
                                      top - lineStep * static_cast<float>(line)};
        }
        entry->Owner().SetLocalScale({scale, scale, 1});
        // A label is drawn at its own size whatever the scale: a grown entry grows its number itself.
        if (entry->amountText) {
            // Starts from the stored size, so repeated calls do not add up; the number grows with
            // the entry but does not shrink with it.
            entry->amountText->FontSize = entries[i].fontSize * std::max(1.0f, scale) * textScale;
        }
    }
}
