#pragma once

#include <string>

#include "logic/presentation/ObjectiveDestination.h"
#include "platform/engine/Component.h"
#include "platform/engine/Image.h"
#include "platform/engine/Label.h"

class ObjectiveModel;
class RunContext;

// One objective's entry: the tile's picture and the number still to collect. Matched tiles that the
// objective still needs fly here, and the number counts down as each one lands (with a small pop);
// the landing that finishes the objective swaps the number for a tick, with a sound.
class ObjectiveView : public Engine::Component, public ObjectiveDestination {
public:
    explicit ObjectiveView(RunContext& run) : run(run) {}

    Engine::Image* icon = nullptr;
    Engine::Label* amountText = nullptr;
    // Shown instead of the count once nothing is left to collect; may be absent.
    Engine::GameObject* tick = nullptr;

    void Init(ObjectiveModel* model, const std::string& sprite, Platform::Color color);
    void OnCurrentAmountUpdate();
    Platform::Vec3 FlyDestination() const override;
    void OnFlyStarted() override;
    void OnFlyLanded() override;
    // The number shown: still to collect, counting the tiles on their way here as not collected yet.
    int ShownAmount() const;

    float popScale = 1.3f;
    float popDuration = 0.2f;

protected:
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    ObjectiveModel* model = nullptr;
    void Pop(Engine::GameObject& picture, float scale);

    int inFlight = 0;
    bool done = false;

    RunContext& run;
};
