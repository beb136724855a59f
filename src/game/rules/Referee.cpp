/*
 * Asks the run for its session on every call; without one, Rules gives null and Start does
 * nothing.
 */
#include "game/rules/Referee.h"

#include "logic/core/RunContext.h"
#include "logic/session/LevelSession.h"

IReferee* Referee::Rules() const {
    return run.Container.Session ? run.Container.Session->Rules() : nullptr;
}

void Referee::Start() {
    if (run.Container.Session) {
        run.Container.Session->StartRules();
    }
}
