#pragma once

#include "game/core/Starter.h"
#include "logic/core/RunContext.h"

// The context of the game scene's built run loaded now; without one, an empty context that reads as
// a run not started yet (values fresh on every call).
inline RunContext& SceneRun() {
    if (LevelSession* session = Starter::Running()) {
        return session->Context();
    }
    static RunContext none;
    none.Info.Init();
    none.Events.Init();
    return none;
}
