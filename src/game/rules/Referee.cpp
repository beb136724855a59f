#include "game/rules/Referee.h"

#include "logic/core/Container.h"
#include "logic/session/LevelSession.h"

IReferee* Referee::Rules() const {
    return Container::Session ? Container::Session->Rules() : nullptr;
}

void Referee::Start() {
    if (Container::Session) {
        Container::Session->StartRules();
    }
}
