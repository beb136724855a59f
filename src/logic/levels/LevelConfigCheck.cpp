#include "logic/levels/LevelConfigCheck.h"

#include <cstdint>

#include "logic/core/Settings.h"
#include "logic/levels/GameRules.h"
#include "logic/levels/GeneralConfig.h"
#include "logic/levels/LevelConfigParser.h"
#include "logic/levels/TargetHelper.h"
#include "platform/services/Log.h"
#include "platform/services/TextFormat.h"

namespace {

// A tap-rule move resolves exactly three tapped tiles.
constexpr std::int64_t TapRuleTilesPerMove = 3;
// Warnings logged one by one before the rest are only counted.
constexpr size_t ReportedLines = 8;

}  // namespace

std::vector<std::string> LevelConfigCheck::Problems(const LevelConfig& config, const GeneralConfig& limits,
                                                    SelectionType rule) {
    std::vector<std::string> problems;
    for (size_t index = 0; index < config.Levels.size(); ++index) {
        const auto& row = config.Levels[index];
        if (!row) {
            continue;
        }
        const std::int32_t tilesAmount = limits.UniqueTilesAmount.GetClamped(row->TilesAmount);
        bool noObjective = false;
        const std::vector<std::int32_t> targets =
            TargetHelper::TargetsOf(config.Targets, row->TargetType, tilesAmount, &noObjective);
        const std::string level = Platform::Format("Level {0} (row {1})", row->Lvl, index);
        if (noObjective) {
            problems.push_back(
                Platform::Format("{0}: its targets ask for no tile; {1} of each id are asked instead", level,
                                 TargetHelper::NoObjectiveFallback));
        }
        std::int64_t asked = 0;
        for (const std::int32_t amount : targets) {
            asked += amount > 0 ? amount : 0;
        }
        const std::int64_t moves = limits.Moves.GetClamped(row->Moves);
        const std::int64_t cells = std::int64_t{limits.Rows.GetClamped(row->Rows)} *
                                   std::int64_t{limits.Columns.GetClamped(row->Columns)};
        const std::int64_t perMove = rule == SelectionType::TapOnTiles ? TapRuleTilesPerMove : cells;
        const std::int64_t most = moves > 0 && perMove > 0 ? moves * perMove : 0;
        if (asked > most) {
            problems.push_back(Platform::Format(
                "{0}: asks for {1} tiles, more than its {2} moves can ever collect under the {3} rule ({4})",
                level, asked, moves, ToString(rule), most));
        }
    }
    return problems;
}

size_t LevelConfigCheck::Report() {
    const auto config = LevelConfigParser::LevelConfig;
    if (!config) {
        return 0;
    }
    const std::vector<std::string> problems =
        Problems(*config, Settings::GeneralConfig(), Settings::GameRules().Selection);
    for (size_t i = 0; i < problems.size() && i < ReportedLines; ++i) {
        Log::Warning("Levels configuration: " + problems[i]);
    }
    if (problems.size() > ReportedLines) {
        Log::Warning(
            Platform::Format("Levels configuration: and {0} more levels that cannot be played as written",
                             problems.size() - ReportedLines));
    }
    return problems.size();
}
