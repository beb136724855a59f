#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "logic/session/FlowHolder.h"

namespace Scenario {

// The cell-token format of scenario boards: "0".."5" a plain tile of that id; an id followed by one
// letter for a super element (V H B K C S U R O A); "#" a block cell; "." an empty holding cell; a
// "g" prefix makes a glass cell ("g2", "g."). Rows are blank-separated tokens, row 0 first.

// Parses one token; nothing for an unknown one.
std::optional<MatchCore::PresetBoard::Cell> ParseCellToken(std::string_view token);
// Parses rows of tokens; on failure returns nothing and says which row and token in `error`.
std::optional<MatchCore::PresetBoard> ParseBoard(const std::vector<std::string>& rows, std::string* error);
// The token of one cell of a live board.
std::string CellToken(const MatchCore::GridModel& model, int row, int column);
// The whole board as "ROW0 | ROW1 | ...".
std::string BoardLine(const MatchCore::GridModel& model);

}  // namespace Scenario
