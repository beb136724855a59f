#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "logic/levels/LevelLink.h"

struct GeneralConfig;

// The day's level, made from the calendar date (UTC) alone, so every player on every device meets
// the same board without a server. Everything is drawn from the game's own random source seeded by
// the date, never from the library's distributions, so native and browser builds agree.
namespace DailyLevel {

// The date's seed for "YYYY-MM-DD" (a real calendar day of the years 2000 to 9999); nothing, with
// the reason in `error`, for anything else.
std::optional<std::uint32_t> DateSeed(std::string_view date, std::string* error = nullptr);

// The level drawn for `date` at its `attempt`-th draw (0 first; the simulator's check draws again
// when a draw cannot be brought into its band), with `moves` moves: its shape, mix, objectives and
// id from the date. The level's id is the date as YYYYMMDD. Passed through the link checks with
// `limits` and `rule`, so what it gives can start; nothing, with the reason, for a bad date.
LevelLink::Decoded Make(std::string_view date, int attempt, std::int32_t moves, const GeneralConfig& limits,
                        SelectionType rule);

// The level as the text of a levels configuration of one level row (its shape is the link's).
std::string ConfigText(const LinkedLevel& level);

}  // namespace DailyLevel
