#include "app/LevelPreviewPanel.h"

#include <algorithm>
#include <memory>

#include "app/LevelMap.h"
#include "app/SceneLoader.h"
#include "logic/core/LevelSelector.h"
#include "logic/core/Settings.h"
#include "logic/levels/Level.h"
#include "logic/levels/LevelCatalog.h"
#include "logic/persistence/Player.h"
#include "platform/engine/RectTransform.h"
#include "platform/services/TextFormat.h"

void LevelPreviewPanel::Awake() {
    ListenToClicks(playButton, [this] { OnPlayClicked(); });
    ListenToClicks(closeButton, [this] { Close(); });
}

void LevelPreviewPanel::Show(int index) {
    shown = index;
    const auto& config = next.Levels().Config();
    if (!config || index < 0 || static_cast<size_t>(index) >= config->Levels.size() ||
        !config->Levels[static_cast<size_t>(index)]) {
        return;
    }
    // A copy of the row with the pack the map shows, so a row naming no pack draws no random one here.
    auto row = std::make_shared<LevelConfigEntity>(*config->Levels[static_cast<size_t>(index)]);
    row->Pack = LevelMapPackFolder(row->Pack);
    const Level level(row, config.get());
    if (title) {
        title->SetText(Platform::Format("LEVEL {0}", index + 1));
    }
    if (movesText) {
        movesText->SetText(Platform::Format("{0} MOVES", level.Moves()));
    }
    const std::vector<std::int32_t> targets = level.TargetDistribution();
    size_t entry = 0;
    for (size_t id = 0; id < targets.size() && entry < objectives.size(); ++id) {
        if (targets[id] <= 0) {
            continue;
        }
        Objective& objective = objectives[entry++];
        objective.icon->SetSprite(Platform::Format("packs/{0}/tile{1}.svg", row->Pack, id));
        objective.count->SetText(Platform::Format("{0}", targets[id]));
        objective.object->SetActive(true);
    }
    // The entries shown stand in the middle of their row, as far apart as the row lays them.
    const size_t shown = entry;
    for (size_t i = 0; i < shown; ++i) {
        if (auto* rect = objectives[i].object->GetComponent<Engine::RectTransform>()) {
            rect->AnchoredPosition.x =
                (static_cast<float>(i) - static_cast<float>(shown - 1) * 0.5f) * entrySpacing;
        }
    }
    for (; entry < objectives.size(); ++entry) {
        objectives[entry].object->SetActive(false);
    }
    const Player& player = Settings::Player();
    const int best = player.BestStars(index);
    for (size_t s = 0; s < stars.size(); ++s) {
        stars[s]->SetActive(static_cast<int>(s) < best);
    }
    if (bestText) {
        bestText->SetText(!player.IsWon(index) ? "Not won yet"
                          : best < 0           ? "Won before stars were kept"
                                               : "Best");
    }
}

void LevelPreviewPanel::OnPlayClicked() {
    const Player& player = Settings::Player();
    if (player.IsWon(shown)) {
        next.SelectReplay(shown);
    } else {
        // The player's own level: a level already chosen for it (lost and tried again) stays, pack and all.
        const auto& chosen = next.Chosen();
        if (!chosen || chosen->Picked() || chosen->IsReplay()) {
            next.SelectLevel();
        }
    }
    if (sceneLoader) {
        sceneLoader->ActivateScene();
    }
}
