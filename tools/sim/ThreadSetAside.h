#pragma once

#include "platform/services/Random.h"

namespace Sim {

// A game random source of its own for the thread, for the life of the scope: the playouts' seeds
// leave the source of a game played on this thread (the menu's) as it was.
class ThreadSetAside {
public:
    ThreadSetAside() : random(Random::UseGame(&source)) {}
    ~ThreadSetAside() { Random::UseGame(random); }
    ThreadSetAside(const ThreadSetAside&) = delete;
    ThreadSetAside& operator=(const ThreadSetAside&) = delete;

private:
    RandomSource source;
    RandomSource* random;
};

}  // namespace Sim
