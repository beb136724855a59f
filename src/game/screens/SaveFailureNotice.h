#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/services/Events.h"

// Tells the player, once per run, that a save failed: a short banner over whatever scene is up. The
// game goes on with the values in memory. One long-lived instance; a second one removes itself.
class SaveFailureNotice : public Engine::Component {
public:
    // The banner, switched off in the scene; shown for `showSeconds`, popping in and out.
    Engine::GameObject* banner = nullptr;
    float showSeconds = 4.0f;
    float popSeconds = 0.25f;

    static SaveFailureNotice* Instance() { return instance.Get(); }
    // Whether the player has been told in this run.
    bool Told() const { return told; }
    void OnSaveFailed(const std::string& recordName);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool told = false;
    ScopedSubscription subscription;
    static inline Engine::Ref<SaveFailureNotice> instance;
};
