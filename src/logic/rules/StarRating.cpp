#include "logic/rules/StarRating.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "logic/levels/Level.h"

namespace {

// Two stars ask at least this much more than the objectives, also when they cover every id.
constexpr double LeastTwoStarFactor = 1.2;
constexpr double ThreeStarFactor = 1.5;

std::int32_t ToScore(double value) {
    constexpr double most = std::numeric_limits<std::int32_t>::max() - 2;
    return static_cast<std::int32_t>(std::clamp(std::round(value), 1.0, most));
}

}  // namespace

StarRating StarRating::ForLevel(const Level& level) {
    const auto& own = level.Data().StarScores;
    if (own.size() == MaxStars) {
        return StarRating({own[0], own[1], own[2]});
    }
    // The ids in play are this level's, also when another level is the one being played.
    std::vector<std::int32_t> targets = level.TargetDistribution();
    targets.resize(static_cast<size_t>(std::max(0, level.UniqueTilesAmount())), 0);
    return Derived(targets, level.SpawnDistribution(), level.Moves());
}

StarRating StarRating::Derived(const std::vector<std::int32_t>& targets,
                               const std::vector<std::int32_t>& spawnWeights, std::int32_t moves) {
    double objectives = 0;
    double allWeight = 0;
    double objectiveWeight = 0;
    int objectiveIds = 0;
    for (size_t id = 0; id < targets.size(); ++id) {
        const double weight = id < spawnWeights.size() ? std::max(0, spawnWeights[id]) : 0;
        allWeight += weight;
        if (targets[id] > 0) {
            objectives += targets[id];
            objectiveWeight += weight;
            ++objectiveIds;
        }
    }
    double one = 0;
    double expected = 0;
    if (objectiveIds == 0) {
        one = std::max(1, moves);
        expected = 2 * one;
    } else {
        // Objectives on ids that never spawn: count the ids instead of their weights.
        const double share = objectiveWeight > 0 ? allWeight / objectiveWeight
                                                 : static_cast<double>(targets.size()) / objectiveIds;
        one = objectives;
        expected = objectives * share;
    }
    const std::int32_t first = ToScore(one);
    const std::int32_t second =
        std::max(first + 1, ToScore(std::max(expected, objectives * LeastTwoStarFactor)));
    const std::int32_t third = std::max(second + 1, ToScore(expected * ThreeStarFactor));
    return StarRating({first, second, third});
}

int StarRating::Stars(std::int64_t score) const {
    return static_cast<int>(std::count_if(scores.begin(), scores.end(),
                                          [score](std::int32_t needed) { return score >= needed; }));
}
