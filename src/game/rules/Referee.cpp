#include "game/rules/Referee.h"

#include "logic/core/RunContext.h"
#include "logic/session/LevelSession.h"

IReferee* Referee::Rules() const {
    return RunContext::Current().Container.Session ? RunContext::Current().Container.Session->Rules()
                                                   : nullptr;
}

void Referee::Start() {
    if (RunContext::Current().Container.Session) {
        RunContext::Current().Container.Session->StartRules();
    }
}
