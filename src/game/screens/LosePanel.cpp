/*
 * Attaches Home and Retry once in Awake, but writes the level's name at every enabling, so a
 * reopened panel shows the level being played then.
 */
#include "game/screens/LosePanel.h"

#include "logic/core/LevelSelector.h"
#include "logic/core/RunContext.h"
#include "platform/engine/CloneMap.h"

void LosePanel::Awake() {
    ListenToClicks(homeButton, [this] { OnHomeClicked(); });
    ListenToClicks(restartButton, [this] { OnRestartClicked(); });
}

void LosePanel::OnEnable() {
    if (level) {
        level->SetText(LevelSelector::ShownLevelName(run.PlayedLevel().get(), "LEVEL"));
    }
}

// Each child pointer must be remapped, or the clone would use the template's.
void LosePanel::OnCloned(const Engine::CloneMap& map) {
    level = map.Remap(level);
    homeButton = map.Remap(homeButton);
    restartButton = map.Remap(restartButton);
}
