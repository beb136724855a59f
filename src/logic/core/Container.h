#pragma once

namespace MatchCore {
class GridModel;
class MatchFinder;
class MatchHandler;
}  // namespace MatchCore
class LevelSession;

// The board-logic objects of one run that views, the tutorial and the scene's helpers reach: the
// model, the finder and the match handler, set by FlowHolder::Init and owned by the flow holder, and the
// level run they belong to; a member of the run's context (RunContext::Container).
struct Container {
    MatchCore::GridModel* Model = nullptr;
    MatchCore::MatchFinder* MatchFinder = nullptr;
    // Carries out every removal of the board (MatchCore::RemoveTile).
    MatchCore::MatchHandler* Handler = nullptr;
    LevelSession* Session = nullptr;
};
