/*
 * Turns the text of a scenario board into a preset board, and a live board back into the same
 * tokens. On the way in, ParseBoard splits a row at blanks, hands the pieces to ParseCellToken and
 * stops at the first bad one. On the way out, BoardLine walks the grid and joins what CellToken
 * returns. Both directions read one letter table, so a super element added there can be both
 * parsed and printed.
 */
#include "BoardTokens.h"

#include "logic/board/super/SuperElementFactory.h"

namespace Scenario {

namespace {

using SuperElements::SuperElementType;

// Letters and types must both stay unique: parsing keeps the last match, while printing appends
// every match.
constexpr struct {
    char Letter;
    SuperElementType Type;
} superLetters[] = {
    {'V', SuperElementType::RocketVertical}, {'H', SuperElementType::RocketHorizontal},
    {'B', SuperElementType::Bomb},           {'K', SuperElementType::ColorKiller},
    {'C', SuperElementType::CrossRocket},    {'S', SuperElementType::SuperCrossRocket},
    {'U', SuperElementType::SuperBomb},      {'R', SuperElementType::ColorRockets},
    {'O', SuperElementType::ColorBombs},     {'A', SuperElementType::Annihilator},
};

// The parts are views into `text`, so the caller's string must outlive them. Runs of blanks count
// as one separator, and a text of blanks only gives an empty list.
std::vector<std::string_view> SplitBlanks(std::string_view text) {
    std::vector<std::string_view> parts;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) {
            ++i;
        }
        size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t') {
            ++i;
        }
        // Trailing blanks leave `i` at the end with nothing read, which must not become an empty
        // token.
        if (i > start) {
            parts.push_back(text.substr(start, i - start));
        }
    }
    return parts;
}

}  // namespace

// The "g" is cut off first and the rest is read like any other token: "g2R" gives Code 2, TileId 2
// and the ColorRockets type.
std::optional<MatchCore::PresetBoard::Cell> ParseCellToken(std::string_view token) {
    MatchCore::PresetBoard::Cell cell;
    if (!token.empty() && token[0] == 'g') {
        cell.Code = 2;
        token.remove_prefix(1);
    }
    if (token == "#") {
        if (cell.Code == 2) {
            return std::nullopt;  // a glass block is not a cell kind
        }
        cell.Code = 1;
        return cell;
    }
    if (token == ".") {
        return cell;
    }
    // The empty check comes first because a lone "g" has nothing left to index.
    if (token.empty() || token[0] < '0' || token[0] > '5' || token.size() > 2) {
        return std::nullopt;
    }
    cell.TileId = token[0] - '0';
    if (token.size() == 2) {
        for (const auto& entry : superLetters) {
            if (entry.Letter == token[1]) {
                cell.SuperType = static_cast<int>(entry.Type);
            }
        }
        // Zero stands for "no letter matched", so no type in the table may have the value 0.
        if (cell.SuperType == 0) {
            return std::nullopt;
        }
    }
    return cell;
}

std::optional<MatchCore::PresetBoard> ParseBoard(const std::vector<std::string>& rows, std::string* error) {
    MatchCore::PresetBoard board;
    for (size_t r = 0; r < rows.size(); ++r) {
        auto tokens = SplitBlanks(rows[r]);
        if (tokens.empty()) {
            *error = "board row " + std::to_string(r) + " is empty";
            return std::nullopt;
        }
        auto& line = board.Cells.emplace_back();
        for (size_t c = 0; c < tokens.size(); ++c) {
            auto cell = ParseCellToken(tokens[c]);
            if (!cell) {
                *error = "board row " + std::to_string(r) + " column " + std::to_string(c) +
                         ": unknown token \"" + std::string(tokens[c]) + "\"";
                return std::nullopt;
            }
            line.push_back(*cell);
        }
        // Row 0 is compared with itself and passes; it then sets the width for the later rows.
        if (line.size() != board.Cells.front().size()) {
            *error = "board row " + std::to_string(r) + " has " + std::to_string(line.size()) +
                     " cells, row 0 has " + std::to_string(board.Cells.front().size());
            return std::nullopt;
        }
    }
    if (board.Cells.empty()) {
        *error = "the board has no rows";
        return std::nullopt;
    }
    return board;
}

std::string CellToken(const MatchCore::GridModel& model, int row, int column) {
    const MatchCore::EnvironmentCell* cell = model.Environments(row, column);
    if (cell && !cell->IsTileHolder()) {
        return "#";
    }
    // The cast of a null cell is null too, so a missing environment cell simply gets no prefix.
    std::string token = dynamic_cast<const MatchCore::GlassCell*>(cell) ? "g" : "";
    const MatchCore::TilePtr& tile = model.Tiles(row, column);
    if (!tile) {
        return token + ".";
    }
    token += std::to_string(tile->Id());
    if (tile->SuperElement()) {
        const SuperElementType kind = SuperElements::KindOf(*tile->SuperElement());
        for (const auto& entry : superLetters) {
            if (entry.Type == kind) {
                token += entry.Letter;
            }
        }
    }
    return token;
}

// Every token has a blank before it, the first included: a 2 x 2 board reads " 0 1 | 2 3".
std::string BoardLine(const MatchCore::GridModel& model) {
    std::string line;
    for (int row = 0; row < model.Rows(); ++row) {
        if (row > 0) {
            line += " |";
        }
        for (int column = 0; column < model.Columns(); ++column) {
            line += ' ';
            line += CellToken(model, row, column);
        }
    }
    return line;
}

}  // namespace Scenario
