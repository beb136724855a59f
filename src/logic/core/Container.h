#pragma once

namespace MatchCore {
class GridModel;
class MatchFinder;
}  // namespace MatchCore
class LevelSession;

// The board-logic objects that views, the tutorial and the scene's helpers reach: the model and the
// finder, set by FlowHolder::Init and owned by the flow holder, and the level run they belong to,
// set by the run itself.
class Container {
public:
    static MatchCore::GridModel* Model;
    static MatchCore::MatchFinder* MatchFinder;
    static LevelSession* Session;
};
