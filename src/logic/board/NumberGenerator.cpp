/*
 * Hands out tile ids, first from a queue of preset ids and then by weighted random draws. The
 * weights are stored at construction, while the distribution over them waits for the first call
 * that finds the queue used up. Queued ids take nothing from the random source, so they do not
 * shift its later draws.
 */
#include "logic/board/NumberGenerator.h"

#include <algorithm>

#include "logic/levels/Level.h"
#include "platform/services/Log.h"
#include "platform/services/Random.h"
#include "platform/services/TextFormat.h"

namespace MatchCore {

namespace {
// Spawn weights sum to a few dozen; a table of up to this many entries costs nothing to build.
constexpr std::int32_t MaxTabledSum = 4096;
}  // namespace

NumberGenerator::NumberGenerator(const Level* level, RandomSource& random) : random(&random) {
    uniqueTilesAmount = level ? level->UniqueTilesAmount() : 0;
    Log::Info(Platform::Format("Unique tiles {0}", uniqueTilesAmount));
    if (level) {
        tilesDistribution = level->SpawnDistribution();
    }
}

NumberGenerator::NumberGenerator(std::vector<int> weights, int uniqueTilesAmount, RandomSource& random)
    : random(&random), tilesDistribution(std::move(weights)), uniqueTilesAmount(uniqueTilesAmount) {
    Log::Info(Platform::Format("Unique tiles {0}", uniqueTilesAmount));
}

// Replaces the earlier queue, including ids not returned yet, and starts at the new first id.
void NumberGenerator::QueueIds(std::vector<int> ids) {
    queued = std::move(ids);
    nextQueued = 0;
}

std::vector<int> NumberGenerator::QueuedIdsLeft() const {
    return std::vector<int>(queued.begin() + static_cast<std::ptrdiff_t>(nextQueued), queued.end());
}

int NumberGenerator::GetRandomId() {
    if (nextQueued < queued.size()) {
        return queued[nextQueued++];
    }
    if (!tileIds) {
        // The ids in play are the first UniqueTilesAmount weights; never more than there are.
        const size_t take =
            std::min(tilesDistribution.size(), static_cast<size_t>(std::max(0, uniqueTilesAmount)));
        // With 6 weights and 4 unique tiles only the first 4 weights count; a negative amount is
        // taken as 0 and leaves none.
        std::vector<int> inPlay(tilesDistribution.begin(),
                                tilesDistribution.begin() + static_cast<std::ptrdiff_t>(take));
        tileIds.emplace(inPlay);
        if (!tileIds->Data().empty() && tileIds->Sum() <= MaxTabledSum) {
            idOfDraw.resize(static_cast<size_t>(tileIds->Sum()));
            for (std::int32_t draw = 0; draw < tileIds->Sum(); ++draw) {
                idOfDraw[static_cast<size_t>(draw)] = tileIds->ValueAt(draw);
            }
        }
    }
    // The table stays empty for no weights, a zero sum or a sum above 4096, and the distribution
    // then draws for itself. Otherwise the table has one slot for each draw from 0 to the sum less
    // one.
    if (!idOfDraw.empty()) {
        return idOfDraw[static_cast<size_t>(random->Range(0, tileIds->Sum()))];
    }
    return tileIds->GetNextRandomValue(*random);
}

}  // namespace MatchCore
