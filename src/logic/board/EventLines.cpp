/*
 * Formats board events as single lines of space-separated fields, without a line end.
 */
#include "logic/board/EventLines.h"

#include "logic/board/super/SuperElement.h"

namespace EventLines {

std::string Matches(const std::vector<MatchCore::Match>& matches) {
    // Two matches of 3 and 5 tiles give "matches 2 3 5"; an empty batch gives "matches 0".
    std::string line = "matches " + std::to_string(matches.size());
    for (const auto& match : matches) {
        line += " " + std::to_string(match.Count());
    }
    return line;
}

std::string TileLine(const char* verb, const MatchCore::Tile& tile) {
    return std::string(verb) + " " + std::to_string(tile.Row()) + " " + std::to_string(tile.Column()) + " " +
           std::to_string(tile.Id());
}

std::string SuperLine(const char* verb, const MatchCore::Tile& tile) {
    // A tile without a super element prints "None", so the line keeps its four fields.
    const char* type = tile.SuperElement() ? SuperElements::ToString(tile.SuperElement()->Type()) : "None";
    return std::string(verb) + " " + std::to_string(tile.Row()) + " " + std::to_string(tile.Column()) + " " +
           type;
}

}  // namespace EventLines
