/*
 * Answers the two static spawn events: the first table entry that matches hands the position to
 * its spawner. Start keeps the listener ids and OnDestroy must remove them, because the events
 * outlive the component and the listeners hold a pointer to it.
 */
#include "game/presentation/VFXEvents.h"

#include "platform/services/Log.h"
#include "platform/services/TextFormat.h"

void VFXEvents::Start() {
    spawnListener =
        SpawnEvent.AddListener([this](VFXType type, Platform::Vec3 position) { OnSpawn(type, position); });
    crushListener =
        SpawnCrushEvent.AddListener([this](int id, Platform::Vec3 position) { OnCrushSpawn(id, position); });
}

void VFXEvents::OnDestroy() {
    // Zero means Start has not registered the listener, so there is nothing to remove.
    if (spawnListener) {
        SpawnEvent.RemoveListener(spawnListener);
    }
    if (crushListener) {
        SpawnCrushEvent.RemoveListener(crushListener);
    }
}

void VFXEvents::OnCrushSpawn(int id, Platform::Vec3 position) {
    for (const auto& entry : crushEffects) {
        if (entry.Data == id) {
            // An entry without a spawner plays nothing and logs nothing; only an id missing from
            // the table reaches the warning.
            if (entry.Spawner) {
                entry.Spawner->SpawnVFX(position);
            }
            return;
        }
    }
    Log::Warning(Platform::Format("Crush effect id={0} not found", id));
}

void VFXEvents::OnSpawn(VFXType type, Platform::Vec3 position) {
    for (const auto& entry : effects) {
        if (entry.Type == type) {
            if (entry.Spawner) {
                entry.Spawner->SpawnVFX(position);
            }
            return;
        }
    }
    Log::Warning(Platform::Format("Visual effect {0} not found", std::string(ToString(type))));
}
