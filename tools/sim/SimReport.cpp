/*
 * Turns the figures of a finished run into text: a CSV table, a JSON document and a Markdown
 * table, and splices such a table into an existing document between two markers. It reads and
 * writes no files; the functions return strings or edit the one handed in. A row points at the
 * level it describes, and the JSON and Markdown writers join rows to levels by comparing that
 * address, so `rows` have to point into the very `levels` vector passed beside them. The curve may
 * be null, which leaves the designed figures out. A figure a row lacks becomes an empty field in
 * CSV, null in JSON and a dash in Markdown.
 */
#include "SimReport.h"

#include <cstdio>
#include <sstream>

#include "platform/services/Json.h"

namespace Sim {

namespace {

std::string Fixed(double value, int decimals) {
    char text[48];
    // The precision comes from the argument: 0.5 with 4 decimals gives "0.5000", 61.96 with 1
    // gives "62.0". snprintf cuts a text that would not fit, so the buffer bounds the length.
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Quartiles and the like: whole numbers as such, else one decimal.
std::string Figure(double value) {
    // The cast drops the fraction, so the comparison below holds for whole numbers alone: 12.0
    // prints as "12", while 12.5 is cut to 12, differs, and prints as "12.5". The value has to fit
    // a long long.
    const double rounded = static_cast<double>(static_cast<long long>(value));
    return rounded == value ? std::to_string(static_cast<long long>(value)) : Fixed(value, 1);
}

// Joined by spaces, not commas, so that the three thresholds stay one field of the CSV and one
// cell of the Markdown table.
std::string StarsText(const std::array<std::int32_t, 3>& stars) {
    return std::to_string(stars[0]) + " " + std::to_string(stars[1]) + " " + std::to_string(stars[2]);
}

// The header of the CSV. CsvText writes its fields in this order by hand, so a column added, moved
// or removed here needs the same change there; nothing checks that the two agree.
const char* const Columns[] = {"Lvl",
                               "player",
                               "rules",
                               "playouts",
                               "wins",
                               "pass_rate",
                               "ci_low",
                               "ci_high",
                               "moves_used_median",
                               "best5_moves_used",
                               "row",
                               "pack",
                               "moves",
                               "lost",
                               "stuck",
                               "designed",
                               "band_low",
                               "band_high",
                               "moves_used_q1",
                               "moves_used_q3",
                               "moves_left_q1",
                               "moves_left_median",
                               "moves_left_q3",
                               "score_q1",
                               "score_median",
                               "score_q3",
                               "score_p80",
                               "stars",
                               "star1_share",
                               "star2_share",
                               "star3_share",
                               "suggested_stars",
                               "rocket_vertical",
                               "rocket_horizontal",
                               "bomb",
                               "color_killer",
                               "combos",
                               "shuffles",
                               "playouts_per_second"};

}  // namespace

// Starts with the header from Columns, then writes a line per entry of `rows`, in the order they
// come. With no rows the text is the header line alone.
std::string CsvText(const std::vector<LevelStats>& rows, const DesignedCurve* curve) {
    std::ostringstream out;
    bool first = true;
    for (const char* column : Columns) {
        // The separator goes before a name, not after it, and is empty for the first one, which
        // leaves no comma at the end of the line.
        out << (first ? "" : ",") << column;
        first = false;
    }
    out << '\n';
    for (const LevelStats& row : rows) {
        const LevelInfo& info = *row.Info;
        // The curve holds for one player under one rule. A row of another player or rule gets its
        // three curve fields empty, though the level itself may be in the curve.
        const bool designed = curve && row.Player == curve->Player && row.Rules == curve->Rules;
        const auto rate = designed ? curve->DesignedFor(info.Id) : std::nullopt;
        const auto band = designed ? curve->BandFor(info.Id) : std::nullopt;
        // Takes the wanted quartile as a pointer to member, so one helper serves low, median and
        // high. A missing set of quartiles gives an empty field, which keeps the later columns in
        // place.
        auto quartile = [](const std::optional<Quartiles>& q, double Quartiles::*part) {
            return q ? Figure((*q).*part) : std::string();
        };
        out << info.Id << ',' << row.Player << ',' << row.Rules << ',' << row.Playouts << ',' << row.Wins
            << ',' << Fixed(row.PassRate, 4) << ',' << Fixed(row.Pass.Low, 4) << ','
            << Fixed(row.Pass.High, 4) << ',' << quartile(row.MovesUsed, &Quartiles::Median) << ','
            << (row.Best5MovesUsed ? std::to_string(*row.Best5MovesUsed) : "") << ',' << info.Row << ','
            << info.Pack << ',' << info.Moves << ',' << row.Lost << ',' << row.Stuck << ','
            << (rate ? Fixed(*rate, 4) : "") << ',' << (band ? Fixed(band->Low, 4) : "") << ','
            << (band ? Fixed(band->High, 4) : "") << ',' << quartile(row.MovesUsed, &Quartiles::Low) << ','
            << quartile(row.MovesUsed, &Quartiles::High) << ',' << quartile(row.MovesLeft, &Quartiles::Low)
            << ',' << quartile(row.MovesLeft, &Quartiles::Median) << ','
            << quartile(row.MovesLeft, &Quartiles::High) << ',' << quartile(row.WinScore, &Quartiles::Low)
            << ',' << quartile(row.WinScore, &Quartiles::Median) << ','
            << quartile(row.WinScore, &Quartiles::High) << ','
            << (row.WinScore80 ? Figure(*row.WinScore80) : "") << ',' << StarsText(info.Stars) << ','
            << Fixed(row.StarShare[0], 4) << ',' << Fixed(row.StarShare[1], 4) << ','
            << Fixed(row.StarShare[2], 4) << ','
            << (row.SuggestedStars ? StarsText(*row.SuggestedStars) : "");
        // Writes one field per entry of MadePerRun, so its length and order have to match the
        // header's names from rocket_vertical to color_killer.
        for (const double made : row.MadePerRun) {
            out << ',' << Fixed(made, 3);
        }
        out << ',' << Fixed(row.CombosPerRun, 3) << ',' << Fixed(row.ShufflesPerRun, 3) << ','
            << Fixed(row.PlayoutsPerSecond, 0) << '\n';
    }
    return out.str();
}

// Builds an entry per level in the order of `levels` and gathers the matching rows under it by
// player name. Unlike the CSV it also carries the level's description and the counts and mean
// scores by moves.
std::string JsonText(const RunInfo& run, const std::vector<LevelInfo>& levels,
                     const std::vector<LevelStats>& rows, const DesignedCurve* curve) {
    using Platform::Json::Value;
    auto quartiles = [](const std::optional<Quartiles>& q) {
        return q ? Value{{"q1", q->Low}, {"median", q->Median}, {"q3", q->High}} : Value(nullptr);
    };
    Value json;
    json["config"] = run.Config;
    json["rules"] = run.Rules;
    json["players"] = run.Players;
    json["playouts"] = run.Playouts;
    json["seed"] = run.Seed;
    Value list = Value::array();
    for (const LevelInfo& info : levels) {
        Value level;
        level["Lvl"] = info.Id;
        level["row"] = info.Row;
        level["pack"] = info.Pack;
        level["rows"] = info.Rows;
        level["columns"] = info.Columns;
        level["shape"] = info.Shape;
        level["blocks"] = info.Blocks;
        level["glass"] = info.Glass;
        level["tile_ids"] = info.TileIds;
        level["moves"] = info.Moves;
        level["targets"] = info.Targets;
        level["stars"] = info.Stars;
        level["own_stars"] = info.OwnStars;
        if (curve) {
            // A level the curve has no rate for gets no "designed" key at all. The entry names the
            // curve's own player and rule, because it is written whatever the run's players and
            // rule are.
            if (const auto rate = curve->DesignedFor(info.Id)) {
                const auto band = curve->BandFor(info.Id);
                level["designed"] = {{"player", curve->Player},
                                     {"rules", curve->Rules},
                                     {"pass_rate", *rate},
                                     {"band", {band->Low, band->High}}};
            }
        }
        Value players = Value::object();
        for (const LevelStats& row : rows) {
            // Compares addresses, not ids: when the same level id was asked for twice, each of the
            // two entries keeps its own rows. Rows pointing into a copy of `levels` would match
            // nothing here.
            if (row.Info != &info) {
                continue;
            }
            Value made = Value::object();
            for (size_t kind = 0; kind < row.MadePerRun.size(); ++kind) {
                // The index is cast to MadeKind to get its name, so MadePerRun has to be laid out
                // in the order of that enum's values.
                made[ToString(static_cast<MadeKind>(kind))] = row.MadePerRun[kind];
            }
            // Keyed by name, so a second row of the same player for this level would replace the
            // first.
            players[row.Player] = {
                {"playouts", row.Playouts},
                {"wins", row.Wins},
                {"lost", row.Lost},
                {"stuck", row.Stuck},
                {"pass_rate", row.PassRate},
                {"ci", {row.Pass.Low, row.Pass.High}},
                {"moves_used", quartiles(row.MovesUsed)},
                {"wins_by_moves_used", row.WinsByMoves},
                {"best5_moves_used", row.Best5MovesUsed ? Value(*row.Best5MovesUsed) : Value(nullptr)},
                {"moves_left", quartiles(row.MovesLeft)},
                {"win_score", quartiles(row.WinScore)},
                {"win_score_p80", row.WinScore80 ? Value(*row.WinScore80) : Value(nullptr)},
                {"score_per_move_left", row.ScorePerMoveLeft ? Value(*row.ScorePerMoveLeft) : Value(nullptr)},
                {"win_score_by_moves_left", row.MeanScoreByMovesLeft},
                {"wins_by_moves_left", row.WinsByMovesLeft},
                {"star_share", row.StarShare},
                {"suggested_stars", row.SuggestedStars ? Value(*row.SuggestedStars) : Value(nullptr)},
                {"made_per_run", made},
                {"combos_per_run", row.CombosPerRun},
                {"shuffles_per_run", row.ShufflesPerRun},
                {"playouts_per_second", row.PlayoutsPerSecond},
            };
        }
        level["players"] = players;
        list.push_back(level);
    }
    json["levels"] = list;
    return Platform::Json::Write(json, true) + "\n";
}

// Writes the header, the alignment line and then a line per level. The three have to agree on the
// number of cells: nine fixed ones, one for the curve if shown, one per player, and two at the
// end.
std::string MarkdownTable(const RunInfo& run, const std::vector<LevelInfo>& levels,
                          const std::vector<LevelStats>& rows, const DesignedCurve* curve) {
    // The moves columns follow the designed player when it was played, else the first one.
    std::string lead = run.Players.empty() ? std::string() : run.Players.front();
    for (const std::string& player : run.Players) {
        if (curve && player == curve->Player) {
            lead = player;
        }
    }
    // Here the rule alone decides, not the player: the designed column stands beside the players'
    // columns, even if the curve's player was not among them.
    const bool designed = curve && run.Rules == curve->Rules;
    std::ostringstream out;
    out << "| # | Lvl | Pack | Size | Shape | Ids | Moves | Objectives | Stars |";
    if (designed) {
        out << " Designed |";
    }
    for (const std::string& player : run.Players) {
        out << ' ' << player << " |";
    }
    out << " Moves used (" << lead << ") | Best 5 % |\n";
    out << "|---:|---:|---|---|---|---:|---:|---|---|";
    if (designed) {
        out << "---:|";
    }
    for (size_t i = 0; i < run.Players.size(); ++i) {
        out << "---:|";
    }
    out << "---:|---:|\n";
    for (const LevelInfo& info : levels) {
        out << "| " << info.Row << " | " << info.Id << " | " << info.Pack << " | " << info.Rows << 'x'
            << info.Columns << " | " << info.ShapeText() << " | " << info.TileIds << " | " << info.Moves
            << " | " << info.ObjectivesText() << " | " << StarsText(info.Stars) << " |";
        if (designed) {
            const auto rate = curve->DesignedFor(info.Id);
            // The rates are shares from 0 to 1 and are shown as percentages: 0.62 is printed as
            // 62.
            out << ' ' << (rate ? Fixed(*rate * 100.0, 0) : std::string("-")) << " |";
        }
        const LevelStats* leading = nullptr;
        for (const std::string& player : run.Players) {
            const LevelStats* found = nullptr;
            // Searches all rows for this level and player; with several matches the last one
            // counts, and with none the cell is a dash.
            for (const LevelStats& row : rows) {
                if (row.Info == &info && row.Player == player) {
                    found = &row;
                }
            }
            // Remembers the lead player's row while its pass rate is written, since the last two
            // columns are filled from it after the loop.
            if (player == lead) {
                leading = found;
            }
            out << ' '
                << (found ? Fixed(found->PassRate * 100.0, 1) + " (" + Fixed(found->Pass.Low * 100.0, 1) +
                                "-" + Fixed(found->Pass.High * 100.0, 1) + ")"
                          : std::string("-"))
                << " |";
        }
        // Both can be missing: the row itself, or its quartiles. The cell reads as median
        // (low-high), for instance "18 (15-21.5)".
        if (leading && leading->MovesUsed) {
            out << ' ' << Figure(leading->MovesUsed->Median) << " (" << Figure(leading->MovesUsed->Low) << "-"
                << Figure(leading->MovesUsed->High) << ") |";
        } else {
            out << " - |";
        }
        out << ' ' << (leading && leading->Best5MovesUsed ? std::to_string(*leading->Best5MovesUsed) : "-")
            << " |\n";
    }
    return out.str();
}

// An HTML comment does not show in rendered Markdown. The rule's name in it lets one document hold
// a table for each rule, replaced independently.
std::string BeginMarker(const std::string& rules) {
    return "<!-- sim:" + rules + ":begin -->";
}

std::string EndMarker(const std::string& rules) {
    return "<!-- sim:" + rules + ":end -->";
}

// Leaves `document` untouched when it returns false. `error` is written without a test, so it must
// not be null.
bool ReplaceTable(std::string& document, const std::string& rules, const std::string& table,
                  std::string* error) {
    const std::string begin = BeginMarker(rules);
    const std::string end = EndMarker(rules);
    const size_t from = document.find(begin);
    const size_t to = document.find(end);
    // The order of the tests matters: the two searches for a second marker start one past the
    // first, which makes sense only once both are known to be found.
    if (from == std::string::npos || to == std::string::npos || to < from ||
        document.find(begin, from + 1) != std::string::npos ||
        document.find(end, to + 1) != std::string::npos) {
        *error = "needs the markers " + begin + " and " + end + ", once each and in this order";
        return false;
    }
    // Replaces what lies between the markers and keeps the markers, so the next run finds them
    // again. With rule "tap" the begin marker has 22 characters: found at 100, with the end marker
    // at 200, it replaces 78 characters from 122. The newline puts the table on a line of its own,
    // and the table's own last newline does the same for the end marker.
    document.replace(from + begin.size(), to - from - begin.size(), "\n" + table);
    return true;
}

}  // namespace Sim
