#pragma once

#include <string>

#include "logic/rules/ObjectiveDestination.h"
#include "platform/engine/Component.h"
#include "platform/engine/Image.h"
#include "platform/engine/Label.h"

class ObjectiveModel;

// One objective's entry: the tile's picture and the number still to collect. Matched tiles that the
// objective still needs fly here.
class ObjectiveView : public Engine::Component, public ObjectiveDestination {
public:
    Engine::Image* icon = nullptr;
    Engine::Label* amountText = nullptr;

    void Init(ObjectiveModel* model, const std::string& sprite, Platform::Color color);
    void OnCurrentAmountUpdate();
    Platform::Vec3 FlyDestination() const override;

protected:
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    ObjectiveModel* model = nullptr;
};
