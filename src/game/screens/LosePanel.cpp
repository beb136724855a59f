#include "game/screens/LosePanel.h"

#include "logic/core/Settings.h"
#include "logic/persistence/Player.h"
#include "platform/engine/CloneMap.h"
#include "platform/services/TextFormat.h"

namespace {

std::string LevelLine() {
    return Platform::Format("LEVEL {0}", Settings::Player().LevelView());
}

}  // namespace

void LosePanel::Awake() {
    ListenToClicks(homeButton, [this] { OnHomeClicked(); });
    ListenToClicks(restartButton, [this] { OnRestartClicked(); });
}

void LosePanel::OnEnable() {
    if (level) {
        level->SetText(LevelLine());
    }
}

void LosePanel::OnCloned(const Engine::CloneMap& map) {
    level = map.Remap(level);
    homeButton = map.Remap(homeButton);
    restartButton = map.Remap(restartButton);
}
