#include "game/screens/WinPanel.h"

#include "logic/core/Settings.h"
#include "logic/persistence/Player.h"
#include "platform/engine/CloneMap.h"
#include "platform/services/TextFormat.h"

namespace {

std::string LevelLine() {
    return Platform::Format("LEVEL {0}", Settings::Player().LevelView());
}

}  // namespace

void WinPanel::Awake() {
    ListenToClicks(homeButton, [this] { OnHomeClicked(); });
    ListenToClicks(nextButton, [this] { OnNextClicked(); });
}

void WinPanel::OnEnable() {
    if (level) {
        level->SetText(LevelLine());
    }
}

void WinPanel::OnCloned(const Engine::CloneMap& map) {
    level = map.Remap(level);
    homeButton = map.Remap(homeButton);
    nextButton = map.Remap(nextButton);
}
