#pragma once

namespace MatchCore {
class GridModel;
class MatchFinder;
}  // namespace MatchCore

// The two board-logic objects that views and the tutorial reach; set by FlowHolder::Init and owned
// by the flow holder.
class Container {
public:
    static MatchCore::GridModel* Model;
    static MatchCore::MatchFinder* MatchFinder;
};
