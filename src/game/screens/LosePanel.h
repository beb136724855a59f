#pragma once

#include "game/screens/CustomButton.h"
#include "game/screens/Popup.h"
#include "game/screens/SceneNavigation.h"
#include "platform/engine/Label.h"

class RunContext;

// The end-of-level panel of a lost level: the level, what was still to collect (an objective row
// that shows the unmet objectives with their remaining counts), Home and Retry.
class LosePanel : public Popup {
public:
    explicit LosePanel(RunContext& run) : run(run) {}

    Engine::Label* level = nullptr;
    CustomButton* homeButton = nullptr;
    CustomButton* restartButton = nullptr;

    void OnHomeClicked() { LeaveLevel(); }
    void OnRestartClicked() { ReloadActiveScene(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    RunContext& run;
};
