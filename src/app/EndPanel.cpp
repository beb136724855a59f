/*
 * Fills the panel's two texts from the number of levels in force and the player's stars, anew each
 * time the panel is enabled.
 */
#include "app/EndPanel.h"

#include <algorithm>

#include "logic/core/Settings.h"
#include "logic/levels/LevelCatalog.h"
#include "logic/persistence/Player.h"
#include "platform/services/TextFormat.h"

void EndPanel::Awake() {
    ListenToClicks(closeButton, [this] { Close(); });
}

void EndPanel::Fill() {
    const auto& config = levels.Config();
    const auto rows = config ? static_cast<std::int64_t>(config->Levels.size()) : 0;
    // Three stars a level, multiplied in 64 bits and capped to fit an int: 40 levels give 120.
    possible = static_cast<int>(std::min<std::int64_t>(rows * 3, 1'000'000'000));
    collected = std::min(Settings::Player().Stars(), possible);
    if (starsText) {
        starsText->SetText(Platform::Format("{0} of {1} stars", collected, possible));
    }
    if (inviteText) {
        inviteText->SetText(collected < possible ? "Play levels again for the stars still missing"
                                                 : "Every star is yours. Well played!");
    }
}
