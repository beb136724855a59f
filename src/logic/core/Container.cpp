/*
 * Gives the model, finder and session pointers their null start.
 */
#include "logic/core/Container.h"

MatchCore::GridModel* Container::Model = nullptr;
MatchCore::MatchFinder* Container::MatchFinder = nullptr;
LevelSession* Container::Session = nullptr;
