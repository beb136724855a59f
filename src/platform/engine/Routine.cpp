/*
 * Collects steps in a list and turns them into one routine body. Each call of that body runs
 * actions in order until it reaches a wait, which it returns.
 */
#include "platform/engine/Routine.h"

#include <memory>

namespace Engine {

RoutineSteps& RoutineSteps::Do(std::function<void()> action) {
    steps.push_back({std::move(action), Wait::Done()});
    return *this;
}

RoutineSteps& RoutineSteps::WaitSeconds(double seconds) {
    steps.push_back({{}, Wait::Seconds(seconds)});
    return *this;
}

RoutineSteps& RoutineSteps::WaitFrame() {
    steps.push_back({{}, Wait::NextFrame()});
    return *this;
}

RoutineSteps& RoutineSteps::WaitUntil(std::function<bool()> condition) {
    steps.push_back({{}, Wait::Until(std::move(condition))});
    return *this;
}

RoutineBody RoutineSteps::Build() const {
    // The list is a copy, so later changes to the builder do not reach this body. Copies of the
    // body share one position.
    auto list = std::make_shared<std::vector<Step>>(steps);
    auto next = std::make_shared<size_t>(0);
    return [list, next]() -> Wait {
        while (*next < list->size()) {
            const Step& step = (*list)[(*next)++];
            if (step.Action) {
                step.Action();
            } else {
                return step.Pause;
            }
        }
        return Wait::Done();
    };
}

}  // namespace Engine
