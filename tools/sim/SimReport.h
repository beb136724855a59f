#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "DesignedCurve.h"
#include "LevelStats.h"

namespace Sim {

// What a report says of the run as a whole.
struct RunInfo {
    std::string Config;
    std::string Rules;
    std::vector<std::string> Players;
    int Playouts = 0;
    std::uint32_t Seed = 0;
};

// levels.csv: one row per level and player, levels in configuration order, players in the order
// given. The first columns are Lvl,player,rules,playouts,wins,pass_rate,ci_low,ci_high,
// moves_used_median,best5_moves_used; docs/levels.md lists the rest.
std::string CsvText(const std::vector<LevelStats>& rows, const DesignedCurve* curve);

// levels.json: the run, then per level its row and per player the same figures as the CSV.
std::string JsonText(const RunInfo& run, const std::vector<LevelInfo>& levels,
                     const std::vector<LevelStats>& rows, const DesignedCurve* curve);

// The Markdown table of the run: one line per level, a pass-rate column per player.
std::string MarkdownTable(const RunInfo& run, const std::vector<LevelInfo>& levels,
                          const std::vector<LevelStats>& rows, const DesignedCurve* curve);

// The markers of a rule's table in a Markdown file: <!-- sim:blast:begin --> and <!-- sim:blast:end -->.
std::string BeginMarker(const std::string& rules);
std::string EndMarker(const std::string& rules);
// Puts `table` between the rule's markers of `document`, keeping everything around them. False,
// with the reason in `error`, when the markers are not there once each, in order.
bool ReplaceTable(std::string& document, const std::string& rules, const std::string& table,
                  std::string* error);

}  // namespace Sim
