#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "logic/levels/AllTilesData.h"
#include "logic/levels/BoardShape.h"
#include "logic/levels/BoardShapes.h"
#include "logic/levels/LevelConfig.h"
#include "logic/levels/LevelConfigEntity.h"
#include "logic/levels/SelectionType.h"

struct GeneralConfig;

// One level that travels on its own, as a link carries it: its row, its objective and spawn rows
// (both named LinkedLevel::RowName in Config), its board's cells, and an optional seed.
struct LinkedLevel {
    static constexpr const char* RowName = "Link";

    // One level row, one Targets row, one TileDistribution row. The row's GridShape is 1: the board is
    // Shape, the second shape of its size in Shapes().
    LevelConfig Config;
    BoardShape Shape;
    std::optional<std::uint32_t> Seed;

    const LevelConfigEntity& Row() const { return *Config.Levels.front(); }
    // The board-shape database to play the row with: the full board of its size, then Shape.
    BoardShapes Shapes() const;
};

// A level as a short text for a link's fragment: a version byte, then the fields as varints, the
// cells two bits each, all in base64url without padding (docs/data-formats.md has the layout).
// A link is outside data: Decode refuses anything damaged with its reason, and what it gives has
// passed the levels configuration's own checks, as a downloaded row does.
namespace LevelLink {

constexpr std::uint8_t Version = 1;
// The longest link text read, and the longest Pack text carried; a real level needs about 60 and 10.
constexpr std::size_t MaxTextLength = 512;
constexpr std::size_t MaxPackLength = 32;

// The text of a level. `targets` and `spawn` are the level's objective and spawn rows (their names
// are not carried), `shape` its cells (codes other than block and glass travel as ordinary cells).
std::string Encode(const LevelConfigEntity& row, const AllTilesData& targets, const AllTilesData& spawn,
                   const BoardShape& shape, std::optional<std::uint32_t> seed = std::nullopt);

struct Decoded {
    std::optional<LinkedLevel> Level;
    // Why there is no level: "the link ..." in words for the player's message and the log.
    std::string Error;
    // With a level: what the check warns of (it is played, but not as written), as for a download.
    std::vector<std::string> Warnings;
};

// The level of `text`, checked with `limits` and `rule`: the size within the limits, cells that
// leave tiles to play, and the row passing the checks a downloaded configuration passes.
Decoded Decode(std::string_view text, const GeneralConfig& limits, SelectionType rule);

// The URL-safe base64 of a link without padding, both ways; nothing for a text that is not one.
std::string ToBase64Url(std::string_view bytes);
std::optional<std::string> FromBase64Url(std::string_view text, std::string* error = nullptr);

}  // namespace LevelLink
