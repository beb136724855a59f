/*
 * Judges whether each level of a configuration can be won as written, adding text lines to a
 * shared LevelConfigFindings. Check runs the table pass once and then the level pass for each
 * index; LevelConfigReader calls the same two passes itself, in slices. Both work on clamped
 * values, so a finding describes the level as it would be played. Problems and Report deal with
 * the warnings only; refusals reach the log through RefusalSummary.
 */
#include "logic/levels/LevelConfigCheck.h"

#include <cstdint>

#include "logic/levels/ConfigAssets.h"
#include "logic/levels/DistributionHelper.h"
#include "logic/levels/GameRules.h"
#include "logic/levels/GeneralConfig.h"
#include "logic/levels/TargetHelper.h"
#include "platform/services/Log.h"
#include "platform/services/TextFormat.h"

namespace {

// A tap-rule move resolves exactly three tapped tiles.
constexpr std::int64_t TapRuleTilesPerMove = 3;
// Warnings logged one by one before the rest are only counted.
constexpr size_t ReportedLines = 8;

// Compares with DistributionHelper's own name test, so a name counts as known here by the same
// comparison the helper offers.
bool HasRow(const std::vector<AllTilesData>& rows, std::string_view name) {
    for (const auto& row : rows) {
        if (DistributionHelper::NamesEqual(row.Name, name)) {
            return true;
        }
    }
    return false;
}

// The position in the list is the tile id used in the findings: Tile01 is id 0, Tile06 is id 5.
std::vector<std::int32_t> Values(const AllTilesData& row) {
    return {row.Tile01, row.Tile02, row.Tile03, row.Tile04, row.Tile05, row.Tile06};
}

}  // namespace

std::string LevelConfigFindings::RefusalSummary() const {
    if (Refusals.empty()) {
        return {};
    }
    if (Refusals.size() == 1) {
        return Refusals.front();
    }
    // With three refusals this gives the first one followed by "and 2 more problems".
    return Platform::Format("{0}; and {1} more problems", Refusals.front(), Refusals.size() - 1);
}

// Needs no limits or rule, because a negative weight is refused whichever level uses the row, even
// if none does.
void LevelConfigCheck::CheckTables(const LevelConfig& config, LevelConfigFindings& findings) {
    for (size_t index = 0; index < config.TileDistribution.size(); ++index) {
        const AllTilesData& row = config.TileDistribution[index];
        const std::vector<std::int32_t> weights = Values(row);
        for (size_t id = 0; id < weights.size(); ++id) {
            if (weights[id] < 0) {
                findings.Refusals.push_back(Platform::Format(
                    "TileDistribution[{0}] \"{1}\" has the negative weight {2} for tile id {3}", index,
                    row.Name, weights[id], id));
                // One refusal per row is enough, so only the lowest negative id is named.
                break;
            }
        }
    }
}

// Adds to `findings` without clearing it, so calls for many levels can share one object. `index`
// must be within Levels.
void LevelConfigCheck::CheckLevel(const LevelConfig& config, std::size_t index, const GeneralConfig& limits,
                                  SelectionType rule, LevelConfigFindings& findings) {
    const auto& row = config.Levels[index];
    if (!row) {
        return;
    }
    const std::string level = Platform::Format("Level {0} (row {1})", row->Lvl, index);
    // An unknown name does not end the check: a level with both names unknown adds two refusals,
    // and the later tests still run.
    const bool knownTargets = HasRow(config.Targets, row->TargetType);
    const bool knownSpawn = HasRow(config.TileDistribution, row->SpawnDistribution);
    if (!knownTargets) {
        findings.Refusals.push_back(
            Platform::Format("{0}: its TargetType \"{1}\" names no row of Targets", level, row->TargetType));
    }
    if (!knownSpawn) {
        findings.Refusals.push_back(
            Platform::Format("{0}: its SpawnDistribution \"{1}\" names no row of TileDistribution", level,
                             row->SpawnDistribution));
    }

    // The clamped count decides which tile ids can be asked for. GeneralConfig::FromJson holds a
    // range it reads within 1..6, which keeps a target id inside the six spawn weights indexed
    // below.
    const std::int32_t tilesAmount = limits.UniqueTilesAmount.GetClamped(row->TilesAmount);
    bool noObjective = false;
    const std::vector<std::int32_t> targets =
        TargetHelper::TargetsOf(config.Targets, row->TargetType, tilesAmount, &noObjective);
    const std::vector<std::int32_t> weights =
        DistributionHelper::GetDistribution(config.TileDistribution, row->SpawnDistribution);
    for (size_t id = 0; id < targets.size(); ++id) {
        // Targets 5, 0, 4 with weights 10, 0, 0 are refused for id 2; id 1 passes because nothing
        // is asked of it.
        if (targets[id] > 0 && weights[id] <= 0) {
            findings.Refusals.push_back(Platform::Format(
                "{0}: its targets ask for tile id {1}, which its spawn weights \"{2}\" never produce", level,
                id, row->SpawnDistribution));
            break;
        }
    }
    if (noObjective) {
        findings.Warnings.push_back(
            Platform::Format("{0}: its targets ask for no tile; {1} of each id are asked instead", level,
                             TargetHelper::NoObjectiveFallback));
    }
    // Summed in 64 bits, since several large 32-bit amounts could overflow together; negative
    // amounts count as 0 so they cannot hide real demand.
    std::int64_t asked = 0;
    for (const std::int32_t amount : targets) {
        asked += amount > 0 ? amount : 0;
    }
    const std::int64_t moves = limits.Moves.GetClamped(row->Moves);
    const std::int64_t cells = std::int64_t{limits.Rows.GetClamped(row->Rows)} *
                               std::int64_t{limits.Columns.GetClamped(row->Columns)};
    // Under the other rule the bound is the whole board cleared by every move, a ceiling rather
    // than an estimate.
    const std::int64_t perMove = rule == SelectionType::TapOnTiles ? TapRuleTilesPerMove : cells;
    // With 20 moves the tap rule allows 60 tiles: asking for 60 passes, 61 gives the warning. On
    // an 8 by 8 board the other rule allows 1280. No moves means 0, so any objective is too much.
    const std::int64_t most = moves > 0 && perMove > 0 ? moves * perMove : 0;
    if (asked > most) {
        findings.Warnings.push_back(Platform::Format(
            "{0}: asks for {1} tiles, more than its {2} moves can ever collect under the {3} rule ({4})",
            level, asked, moves, ToString(rule), most));
    }
}

LevelConfigFindings LevelConfigCheck::Check(const LevelConfig& config, const GeneralConfig& limits,
                                            SelectionType rule) {
    LevelConfigFindings findings;
    CheckTables(config, findings);
    for (size_t index = 0; index < config.Levels.size(); ++index) {
        CheckLevel(config, index, limits, rule, findings);
    }
    return findings;
}

// Drops the refusals, so an empty result does not mean the configuration would be accepted.
std::vector<std::string> LevelConfigCheck::Problems(const LevelConfig& config, const GeneralConfig& limits,
                                                    SelectionType rule) {
    return Check(config, limits, rule).Warnings;
}

size_t LevelConfigCheck::Report(const std::vector<std::string>& warnings) {
    for (size_t i = 0; i < warnings.size() && i < ReportedLines; ++i) {
        Log::Warning("Levels configuration: " + warnings[i]);
    }
    // With 11 warnings, 8 are logged in full and this line counts the other 3; the return value is
    // still 11.
    if (warnings.size() > ReportedLines) {
        Log::Warning(
            Platform::Format("Levels configuration: and {0} more levels that cannot be played as written",
                             warnings.size() - ReportedLines));
    }
    return warnings.size();
}

size_t LevelConfigCheck::Report(const LevelCatalog& levels) {
    const auto& config = levels.Config();
    // Returns before the limits and rules are asked for, as there is nothing to check.
    if (!config) {
        return 0;
    }
    return Report(Problems(*config, ConfigAssets::GeneralConfig(), ConfigAssets::GameRules().Selection));
}
