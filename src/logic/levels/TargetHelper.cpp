#include "logic/levels/TargetHelper.h"

#include <algorithm>
#include <string>

#include "logic/core/RunContext.h"
#include "logic/core/Settings.h"
#include "logic/levels/DistributionHelper.h"
#include "logic/levels/Level.h"
#include "logic/levels/LevelConfigParser.h"
#include "platform/services/Log.h"
#include "platform/services/TextFormat.h"

std::vector<std::int32_t> TargetHelper::TargetsOf(const std::vector<AllTilesData>& rows,
                                                  std::string_view name, std::int32_t tilesAmount,
                                                  bool* fellBack) {
    std::vector<std::int32_t> targets = DistributionHelper::GetDistribution(rows, name);
    if (tilesAmount < 0) {
        targets.clear();
    } else if (static_cast<size_t>(tilesAmount) < targets.size()) {
        targets.resize(static_cast<size_t>(tilesAmount));
    }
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

std::vector<std::int32_t> TargetHelper::GetTargets(std::string_view name) {
    static const std::vector<AllTilesData> noRows;
    const auto& config = LevelConfigParser::LevelConfig;
    const std::vector<AllTilesData>& rows = config ? config->Targets : noRows;

    const auto& level = RunContext::Current().PlayedLevel();
    if (!level) {
        Log::Warning("TargetHelper: no level is being played; all six target amounts are returned");
        return DistributionHelper::GetDistribution(rows, name);
    }
    // The cut comes from the level being played, whichever row `name` came from.
    bool fellBack = false;
    std::vector<std::int32_t> targets = TargetsOf(rows, name, level->UniqueTilesAmount(), &fellBack);
    if (fellBack) {
        Log::Warning(Platform::Format(
            "Level {0}: the targets row {1} asks for no tile; {2} tiles of each id are asked instead",
            level->Id(), std::string(name), NoObjectiveFallback));
    }
    return targets;
}
