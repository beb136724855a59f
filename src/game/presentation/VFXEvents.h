#pragma once

#include <vector>

#include "game/presentation/VFXSpawner.h"
#include "game/presentation/VFXType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

struct VFXData {
    VFXType Type = VFXType::Crush;
    VFXSpawner* Spawner = nullptr;
};

template <typename T>
struct VFXDataOf {
    VFXSpawner* Spawner = nullptr;
    T Data{};
};

// Plays effects on request: any part of the game raises the static events; the one VFXEvents of the
// board scene answers them from its tables.
class VFXEvents : public Engine::Component {
public:
    static inline Engine::Event<VFXType, Platform::Vec3> SpawnEvent;
    static inline Engine::Event<int, Platform::Vec3> SpawnCrushEvent;

    std::vector<VFXData> effects;
    std::vector<VFXDataOf<int>> crushEffects;

    void OnSpawn(VFXType type, Platform::Vec3 position);
    void OnCrushSpawn(int id, Platform::Vec3 position);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::ListenerId spawnListener = 0;
    Engine::ListenerId crushListener = 0;
};
