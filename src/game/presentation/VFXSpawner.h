#pragma once

#include "game/presentation/Pool.h"
#include "game/presentation/VFX.h"

// One pool per effect.
class VFXSpawner : public Pool<VFX> {
public:
    // Takes a free effect, places it with the template's own rotation and switches it on.
    void SpawnVFX(Platform::Vec3 position) {
        VFX* effect = Spawn(position, templateObject ? templateObject->Rotation() : 0.0f);
        if (effect) {
            effect->Owner().SetActive(true);
        }
    }
};
