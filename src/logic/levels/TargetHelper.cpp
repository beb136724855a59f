/*
 * Turns a row of amounts, indexed by tile id, into the objectives of a level. Both TargetsOf and
 * LevelTargets go through Cut, which shortens the row and puts in the fallback; they differ in
 * where the row comes from and in that LevelTargets logs the fallback.
 */
#include "logic/levels/TargetHelper.h"

#include <algorithm>
#include <string>

#include "logic/levels/DistributionHelper.h"
#include "platform/services/Log.h"
#include "platform/services/TextFormat.h"

std::vector<std::int32_t> TargetHelper::Cut(std::vector<std::int32_t> targets, std::int32_t tilesAmount,
                                            bool* fellBack) {
    // Tested before the cast below: a negative amount cast to size_t would be huge and leave the
    // row uncut.
    if (tilesAmount < 0) {
        targets.clear();
    } else if (static_cast<size_t>(tilesAmount) < targets.size()) {
        // Only ever shortens; a row with fewer entries than tilesAmount is not padded.
        targets.resize(static_cast<size_t>(tilesAmount));
    }
    // Tested after the cut, since the amounts above 0 may all lie in the part cut off: {0, 0, 5}
    // cut to 2 ids is {0, 0} and becomes {10, 10}. none_of is true for an empty list, hence the
    // separate test that keeps an empty result from counting as a fallback.
    const bool none = !targets.empty() &&
                      std::none_of(targets.begin(), targets.end(), [](std::int32_t v) { return v > 0; });
    if (none) {
        std::fill(targets.begin(), targets.end(), NoObjectiveFallback);
    }
    if (fellBack) {
        *fellBack = none;
    }
    return targets;
}

std::vector<std::int32_t> TargetHelper::TargetsOf(const std::vector<AllTilesData>& rows,
                                                  std::string_view name, std::int32_t tilesAmount,
                                                  bool* fellBack) {
    return Cut(DistributionHelper::GetDistribution(rows, name), tilesAmount, fellBack);
}

std::vector<std::int32_t> TargetHelper::LevelTargets(std::vector<std::int32_t> row, std::string_view name,
                                                     std::int32_t tilesAmount, std::int32_t levelId) {
    bool fellBack = false;
    std::vector<std::int32_t> targets = Cut(std::move(row), tilesAmount, &fellBack);
    if (fellBack) {
        Log::Warning(Platform::Format(
            "Level {0}: the targets row {1} asks for no tile; {2} tiles of each id are asked instead",
            levelId, std::string(name), NoObjectiveFallback));
    }
    return targets;
}
