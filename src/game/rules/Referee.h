#pragma once

#include "logic/rules/IReferee.h"
#include "platform/engine/Component.h"

class RunContext;

// The referee's place in the game scene. The rules themselves belong to the level run: it counts
// every matched tile's view against the objectives (the view flies to its objective's entry or
// crushes in place), checks for a win 1 s after each resolved batch and for a loss 2.5 s after each
// change of moves. The referee starts them when the scene starts, after every object was created
// and before the display reads the objectives.
class Referee : public Engine::Component {
public:
    explicit Referee(RunContext& run) : run(run) {}

    IReferee* Rules() const;

protected:
    void Start() override;

private:
    RunContext& run;
};
