#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "logic/levels/TilesRandomDistribution.h"

class Level;
class RandomSource;

namespace MatchCore {

// Draws the id of every new tile from the level's spawn weights.
class NumberGenerator {
public:
    // Logs "Unique tiles {0}" and keeps `level`'s spawn weights (none for no level); draws from
    // `random` (the run's game source), which must outlive it.
    NumberGenerator(const Level* level, RandomSource& random);
    // For tools and tests: explicit weights and number of ids in play.
    NumberGenerator(std::vector<int> weights, int uniqueTilesAmount, RandomSource& random);

    // The id of the next new tile; the distribution is built at the first call.
    int GetRandomId();

    // Ids returned before any random draw (the scenario runner's "spawn" list), in order.
    void QueueIds(std::vector<int> ids);
    // The queued ids not returned yet.
    std::vector<int> QueuedIdsLeft() const;

private:
    RandomSource* random;
    std::vector<int> tilesDistribution;
    int uniqueTilesAmount = 0;
    std::optional<TilesRandomDistribution> tileIds;
    // The id of every draw of tileIds, when its sum is small: a draw is then one look-up.
    std::vector<int> idOfDraw;
    std::vector<int> queued;
    size_t nextQueued = 0;
};

}  // namespace MatchCore
