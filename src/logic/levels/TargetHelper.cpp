#include "logic/levels/TargetHelper.h"

#include "logic/core/Settings.h"
#include "logic/levels/DistributionHelper.h"
#include "logic/levels/Level.h"
#include "logic/levels/LevelConfigParser.h"
#include "platform/services/Log.h"

std::vector<std::int32_t> TargetHelper::GetTargets(std::string_view name) {
    static const std::vector<AllTilesData> noRows;
    const auto& config = LevelConfigParser::LevelConfig;
    std::vector<std::int32_t> targets =
        DistributionHelper::GetDistribution(config ? config->Targets : noRows, name);

    const auto& level = Settings::Level();
    if (!level) {
        Log::Warning("TargetHelper: no level is being played; all six target amounts are returned");
        return targets;
    }
    // The cut comes from the level being played, whichever row `name` came from.
    const std::int32_t count = level->UniqueTilesAmount();
    if (count < 0) {
        targets.clear();
    } else if (static_cast<size_t>(count) < targets.size()) {
        targets.resize(static_cast<size_t>(count));
    }
    return targets;
}
