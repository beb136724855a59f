/*
 * Takes a designer's text for one level, reports what is wrong with it by field, and measures a
 * level by playing it. Check runs the text through the configuration reader, the limits, the shape
 * and a round trip through the level link; only a level that passes all of them is handed out,
 * with its link and its export text. Measurement plays a LinkedLevel in steps: Start prepares it,
 * Step adds playouts until they are done, and the summaries can be taken from the results so far.
 * Start and Step both put the level's own board shapes in force while they run.
 */
#include "LevelStudio.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "DesignedCurve.h"
#include "LevelSimulation.h"
#include "SimOptions.h"
#include "SimReport.h"
#include "logic/core/Settings.h"
#include "logic/levels/DistributionHelper.h"
#include "logic/levels/GeneralConfig.h"
#include "logic/levels/Level.h"
#include "logic/levels/LevelConfigReader.h"
#include "logic/levels/PackName.h"
#include "logic/players/MovePlayer.h"
#include "platform/services/Json.h"
#include "platform/services/TextFormat.h"

namespace Sim::Studio {

namespace {

using Platform::Json::Value;

// The highest cell code ReadGrid accepts.
constexpr std::int32_t MostCode = 2;

// The field a message of the configuration's or the link's checks is about, by its words.
std::string FieldOf(const std::string& message) {
    // The first match wins, so the order of the tests matters: a message with both "targets ask"
    // and "board" in it goes to Targets, not to Shape.
    const auto has = [&message](const char* words) { return message.find(words) != std::string::npos; };
    if (has("never produce") || has("SpawnDistribution") || has("negative weight")) {
        return "Spawn";
    }
    if (has("more than its")) {
        return "Moves";
    }
    if (has("TargetType") || has("targets ask")) {
        return "Targets";
    }
    if (has("star")) {
        return "StarScores";
    }
    if (has("pack")) {
        return "Pack";
    }
    if (has("board") || has("cell")) {
        return "Shape";
    }
    return "";
}

// A check's message as the studio shows it beside its field: without the level's and row's name,
// speaking of the level rather than of a link.
std::string Plain(std::string message) {
    // The leads have to go first: they begin with "the link's " themselves, so the rewording
    // further down would otherwise change them and they would stay in the message. Removing them
    // also brings a following "Level ..." to the front, where the next test looks for it.
    for (const char* lead : {"the link's level is refused: ", "the link's level cannot be read: "}) {
        if (message.rfind(lead, 0) == 0) {
            message.erase(0, std::string(lead).size());
        }
    }
    if (message.rfind("Level ", 0) == 0) {
        // Cuts through the end of the bracket after the name: "Level 7 (row 2): no moves" becomes
        // "no moves". Without a "): " the message stays whole.
        if (const size_t colon = message.find("): "); colon != std::string::npos) {
            message.erase(0, colon + 3);
        }
    }
    if (message.rfind("the link's ", 0) == 0) {
        message.replace(0, 11, "the level's ");
    } else if (message.rfind("the link ", 0) == 0) {
        message.replace(0, 9, "the level ");
    }
    return message;
}

// The first row whose name matches, or null. The pointer leads into `rows` and is good only as
// long as that list is neither changed nor destroyed.
const AllTilesData* FindRow(const std::vector<AllTilesData>& rows, std::string_view name) {
    for (const auto& row : rows) {
        if (DistributionHelper::NamesEqual(row.Name, name)) {
            return &row;
        }
    }
    return nullptr;
}

// A grid of cell codes 0..2 of `rows` x `columns`; nothing, with the reason, for anything else.
std::optional<std::vector<std::vector<std::int32_t>>> ReadGrid(const Value& json, std::string* error) {
    if (!json.is_array() || json.empty()) {
        *error = "the shape is not a list of rows of cells";
        return std::nullopt;
    }
    std::vector<std::vector<std::int32_t>> grid;
    for (const Value& line : json) {
        // Each row is held against the length of the first, and an empty row is refused, so a grid
        // that is returned is a full rectangle with at least one cell.
        if (!line.is_array() || line.empty() || line.size() != json.front().size()) {
            *error = "the shape's rows are not lists of cells of one length";
            return std::nullopt;
        }
        std::vector<std::int32_t>& cells = grid.emplace_back();
        for (const Value& cell : line) {
            std::int32_t code = 0;
            // The position in the message counts from 0: the row being filled is already in the
            // grid, hence the minus one, while `cells` holds just the cells before this one.
            if (!Platform::Json::AsInt(cell, code) || code < 0 || code > MostCode) {
                *error = Platform::Format(
                    "the shape's cell ({0}, {1}) is {2}: a cell is 0 (ordinary), 1 (block) or 2 (glass)",
                    grid.size() - 1, cells.size(), Platform::Json::Write(cell));
                return std::nullopt;
            }
            cells.push_back(code);
        }
    }
    return grid;
}

// The size fields are set from the shape itself once the cells have been moved in, so they cannot
// differ from what Rows() and Columns() report.
BoardShape ShapeOf(std::vector<std::vector<std::int32_t>> grid) {
    BoardShape shape;
    shape.LevelGenerationShape = std::move(grid);
    shape.rows = shape.Rows();
    shape.columns = shape.Columns();
    return shape;
}

// The cells of the level: "Shape" (a grid), else GridShape among `shipped` with "Shapes" appended.
std::optional<BoardShape> ReadShape(const Value& json, const LevelConfigEntity& row,
                                    const BoardShapes& shipped, std::string* error) {
    // A grid of the level's own takes precedence: GridShape and "Shapes" are not looked at when it
    // is there, even if it turns out to be unreadable.
    if (const Value* grid = Platform::Json::Find(json, "Shape")) {
        auto cells = ReadGrid(*grid, error);
        return cells ? std::optional<BoardShape>(ShapeOf(std::move(*cells))) : std::nullopt;
    }
    // Works on a copy, so the shapes of the text never enter the shipped database. They are added
    // behind the shipped ones, which keep their places.
    BoardShapes database = shipped;
    if (const Value* list = Platform::Json::Find(json, "Shapes")) {
        if (!list->is_array()) {
            *error = "\"Shapes\" is not a list of board shapes";
            return std::nullopt;
        }
        for (const Value& entry : *list) {
            const Value* grid = Platform::Json::Find(entry, "LevelGenerationShape");
            auto cells = grid ? ReadGrid(*grid, error) : std::nullopt;
            if (!grid) {
                *error = "a board shape of \"Shapes\" has no LevelGenerationShape";
            }
            // Covers both an entry without a grid and a grid that was refused; `error` already
            // holds the reason for either.
            if (!cells) {
                return std::nullopt;
            }
            database.shapes.push_back(ShapeOf(std::move(*cells)));
        }
    }
    return database.GetShape(row.Rows, row.Columns, row.GridShape);
}

// Reports a value outside the range and leaves it as it is. Both ends are allowed: with limits of
// 5 to 9, a 9 passes and a 10 is reported.
void Range(std::vector<Problem>& problems, const char* field, const char* what, std::int32_t value,
           const ClampedInt& range) {
    if (value < range.min || value > range.max) {
        problems.push_back(
            {field, Platform::Format("{0} must be {1} to {2}, not {3}", what, range.min, range.max, value)});
    }
}

// The spelling has to match ToString exactly. A row without a pack counts as known and so brings
// no warning.
bool KnownPack(const std::string& pack) {
    for (const PackName name : {PackName::Sweets, PackName::Vegetables, PackName::Travel, PackName::Food,
                                PackName::Festival, PackName::Colors}) {
        if (pack == ToString(name)) {
            return true;
        }
    }
    return pack.empty();
}

// The name comes from the caller, not from the row, so that Export can give both tile rows the
// name its level row refers to.
Value TileRowJson(const std::string& name, const AllTilesData& row) {
    return Value{{"Name", name},         {"Tile01", row.Tile01}, {"Tile02", row.Tile02},
                 {"Tile03", row.Tile03}, {"Tile04", row.Tile04}, {"Tile05", row.Tile05},
                 {"Tile06", row.Tile06}};
}

// Any block or glass cell makes the answer false. Export relies on it to decide whether the level
// needs a shape of its own.
bool AllOrdinary(const BoardShape& shape) {
    for (const auto& line : shape.LevelGenerationShape) {
        for (const std::int32_t code : line) {
            if (code == 1 || code == 2) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

Checked Check(std::string_view text, const GeneralConfig& limits, SelectionType rule,
              const BoardShapes& shipped, std::optional<std::uint32_t> seed) {
    Checked out;
    // For a problem of the text as a whole, tied to no field. It moves `out` away, so its result
    // has to be returned at once and `out` not used afterwards.
    auto whole = [&out](std::string message) {
        out.Problems.push_back({"", std::move(message)});
        return std::move(out);
    };
    // Comes before the reader, so that an overlong text is turned down without being parsed.
    if (text.size() > MaxTextBytes) {
        return whole(Platform::Format("the text is {0} bytes long, more than the {1} one level needs",
                                      text.size(), MaxTextBytes));
    }
    // The reader and checks of a download first: what it refuses never gets further.
    LevelConfigReader reader(text, limits, rule);
    // The reader works in steps; here they are run to the end in one go, and the result, error and
    // findings are read only after that.
    while (!reader.Step()) {
    }
    if (!reader.Result()) {
        return whole("the text is not a levels configuration: " + reader.Error());
    }
    // All refusals are gathered before returning, so a designer sees them together rather than one
    // at a time.
    for (const std::string& refusal : reader.Findings().Refusals) {
        out.Problems.push_back({FieldOf(refusal), Plain(refusal)});
    }
    if (!out.Problems.empty()) {
        return out;
    }
    const LevelConfig& config = *reader.Result();
    // From here on the code takes the front row as the level, which needs exactly one to be there.
    if (config.Levels.size() != 1) {
        return whole(
            Platform::Format("the text holds {0} levels; the studio takes one", config.Levels.size()));
    }
    const LevelConfigEntity& row = *config.Levels.front();
    const AllTilesData* targets = FindRow(config.Targets, row.TargetType);
    const AllTilesData* spawn = FindRow(config.TileDistribution, row.SpawnDistribution);
    if (!targets || !spawn) {
        return whole("the level's Targets or TileDistribution row is missing");
    }

    // The limits: the game would clamp a value outside them and play another level than written.
    if (row.Lvl < 1) {
        out.Problems.push_back({"Lvl", Platform::Format("the level id must be 1 or more, not {0}", row.Lvl)});
    }
    Range(out.Problems, "Rows", "the rows", row.Rows, limits.Rows);
    Range(out.Problems, "Columns", "the columns", row.Columns, limits.Columns);
    Range(out.Problems, "TilesAmount", "the number of tile ids", row.TilesAmount, limits.UniqueTilesAmount);
    Range(out.Problems, "Moves", "the moves", row.Moves, limits.Moves);
    if (!KnownPack(row.Pack)) {
        // Marked as not refused: it is shown as a warning and does not stop the check.
        out.Problems.push_back(
            {"Pack", "the pack \"" + row.Pack + "\" is none of the game's; a random pack is played", false});
    }
    // The text is parsed a second time as plain JSON, because the shape and the star scores as
    // written are looked up there by name and not in the reader's configuration.
    const auto json = Platform::Json::Parse(text);
    // The reader leaves out star scores it cannot use (the level then plays the derived scale).
    const Value* levels = json ? Platform::Json::Find(*json, "Levels") : nullptr;
    const Value* stars = levels && levels->is_array() && !levels->empty()
                             ? Platform::Json::Find(levels->front(), "StarScores")
                             : nullptr;
    if (stars && row.StarScores.empty()) {
        out.Problems.push_back({"StarScores", "the star scores must be three ascending positive numbers"});
    }
    std::string shapeError;
    std::optional<BoardShape> shape = json ? ReadShape(*json, row, shipped, &shapeError) : std::nullopt;
    if (!shape) {
        out.Problems.push_back({"Shape", shapeError});
    } else if (shape->Rows() != row.Rows || shape->Columns() != row.Columns) {
        // A grid given as "Shape" brings its own size, so rows and columns are compared one by
        // one: 6 x 7 cells for a 7 x 6 board are reported although both make 42.
        out.Problems.push_back(
            {"Shape", Platform::Format("the shape has {0} x {1} cells, the board {2} x {3}", shape->Rows(),
                                       shape->Columns(), row.Rows, row.Columns)});
    }
    // Warnings alone let the check go on. Past this point the shape is present and of the board's
    // size, which the encoding below depends on.
    const bool refused = std::any_of(out.Problems.begin(), out.Problems.end(),
                                     [](const Problem& problem) { return problem.Refused; });
    if (refused) {
        return out;
    }

    // The link's checks, which end with the download's on the row as it travels.
    const std::string link = LevelLink::Encode(row, *targets, *spawn, *shape, seed);
    // The level is read back from its own link, so what Check hands out is what a receiver of the
    // link would get, not the row as it was typed.
    LevelLink::Decoded decoded = LevelLink::Decode(link, limits, rule);
    if (!decoded.Level) {
        out.Problems.push_back({FieldOf(decoded.Error), Plain(decoded.Error)});
        return out;
    }
    for (const std::string& warning : decoded.Warnings) {
        out.Problems.push_back({FieldOf(warning), Plain(warning), false});
    }
    out.Link = link;
    // Has to come before the next line, which moves the level out of `decoded`.
    out.Export = Export(*decoded.Level, shipped);
    out.Level = std::move(decoded.Level);
    return out;
}

std::string Export(const LinkedLevel& level, const BoardShapes& shipped) {
    const LevelConfigEntity& row = level.Row();
    const BoardShape& shape = level.Shape;
    // The index the cells take among the database's shapes of their size.
    std::int32_t gridShape = 0;
    std::vector<BoardShape> appended;
    // A board of ordinary cells keeps index 0 and adds no shape to the text.
    if (!AllOrdinary(shape)) {
        std::int32_t ofSize = 0;
        bool found = false;
        for (const BoardShape& known : shipped.shapes) {
            if (known.Rows() != shape.Rows() || known.Columns() != shape.Columns()) {
                continue;
            }
            // Index 0 is passed over even if its cells are equal, since it stands for the ordinary
            // board. `ofSize` is the number of shapes of this size seen so far, and so the index
            // of `known`.
            if (ofSize > 0 && known.LevelGenerationShape == shape.LevelGenerationShape) {
                gridShape = ofSize;
                found = true;
                break;
            }
            ++ofSize;
        }
        if (!found) {
            // With no shipped shape of this size, an ordinary board is added first to take index 0
            // and the level's cells get index 1. With three shipped shapes and no match, only the
            // level's cells are added, at index 3.
            if (ofSize == 0) {
                BoardShape full = shape;
                for (auto& line : full.LevelGenerationShape) {
                    line.assign(line.size(), 0);
                }
                appended.push_back(std::move(full));
                ofSize = 1;
            }
            appended.push_back(shape);
            gridShape = ofSize;
        }
    }
    // One name for the Targets row, the TileDistribution row and the two fields that refer to
    // them, so the pieces still find each other after being copied.
    const std::string name = Platform::Format("Level {0}", row.Lvl);
    Value json{{"Lvl", row.Lvl},         {"Pack", row.Pack},       {"Rows", row.Rows},
               {"Columns", row.Columns}, {"GridShape", gridShape}, {"TilesAmount", row.TilesAmount},
               {"Moves", row.Moves},     {"TargetType", name},     {"SpawnDistribution", name}};
    // Left out when the row has none, so that the exported level goes on playing the derived
    // scale.
    if (!row.StarScores.empty()) {
        json["StarScores"] = row.StarScores;
    }
    // One line a row, one line a row of cells: a designer copies the pieces into their lists.
    std::string text = "{\n    \"Levels\": [\n        " + Platform::Json::Write(json) + "\n    ],\n";
    // Takes the first row here and in TileDistribution below, so the linked level's configuration
    // must hold at least one of each.
    text += "    \"Targets\": [\n        " +
            Platform::Json::Write(TileRowJson(name, level.Config.Targets.front())) + "\n    ],\n";
    text += "    \"TileDistribution\": [\n        " +
            Platform::Json::Write(TileRowJson(name, level.Config.TileDistribution.front())) + "\n    ],\n";
    text += "    \"Shapes\": [";
    for (size_t i = 0; i < appended.size(); ++i) {
        const BoardShape& entry = appended[i];
        text += Platform::Format("{0}\n        {\"rows\": {1}, \"columns\": {2}, \"LevelGenerationShape\": [",
                                 i == 0 ? "" : ",", entry.Rows(), entry.Columns());
        for (size_t r = 0; r < entry.LevelGenerationShape.size(); ++r) {
            text += (r == 0 ? "\n            " : ",\n            ") +
                    Platform::Json::Write(Value(entry.LevelGenerationShape[r]));
        }
        text += "\n        ]}";
    }
    // Without added shapes the list closes on its own line as "[]"; otherwise the bracket goes on
    // a new line under the last shape.
    text += appended.empty() ? "]\n}\n" : "\n    ]\n}\n";
    return text;
}

// "ok" follows from the level being there, not from an empty list of problems: a level with
// warnings only is ok and still lists them. The link, export, draft and cells are written only for
// such a level.
std::string CheckJson(const Checked& checked) {
    Value problems = Value::array();
    for (const Problem& problem : checked.Problems) {
        problems.push_back(
            Value{{"field", problem.Field}, {"message", problem.Message}, {"refused", problem.Refused}});
    }
    Value json{{"ok", checked.Level.has_value()}, {"problems", problems}};
    if (checked.Level) {
        json["link"] = checked.Link;
        json["export"] = checked.Export;
        // The export read back as JSON, so the draft has the same content as the export text; null
        // if it could not be parsed.
        json["draft"] = Platform::Json::Parse(checked.Export).value_or(Value());
        json["cells"] = checked.Level->Shape.LevelGenerationShape;
    }
    return Platform::Json::Write(json);
}

// The curve speaks for one player under one set of rules. For any other, or for a curve without
// levels, the place comes back with Applies unset and nothing else filled in.
CurvePlace PlaceOnCurve(const DesignedCurve& curve, const std::string& player, const std::string& rules,
                        double passRate) {
    CurvePlace place;
    if (player != curve.Player || rules != curve.Rules || curve.Pass.empty()) {
        return place;
    }
    place.Applies = true;
    // Two shares between 0 and 1 are at most 1 apart, so starting at 2 lets the first level be
    // taken in any case.
    double nearest = 2.0;
    for (const auto& [id, pass] : curve.Pass) {
        // Both ends of the band belong to it. Several levels may match, and a level without a band
        // is skipped here but can still be the nearest.
        if (const auto band = curve.BandFor(id); band && passRate >= band->Low && passRate <= band->High) {
            place.Levels.push_back(id);
        }
        // Strictly smaller, so the level met first wins a tie: at a rate of 0.5, levels at 0.25
        // and 0.75 leave the earlier one in place.
        if (std::abs(pass - passRate) < nearest) {
            nearest = std::abs(pass - passRate);
            place.Nearest = id;
            place.NearestPass = pass;
        }
    }
    // First and Last both belong to the chapter. If the nearest level lies in none, the chapter's
    // name is left as it was.
    for (const auto& chapter : curve.Chapters) {
        if (place.Nearest >= chapter.First && place.Nearest <= chapter.Last) {
            place.Chapter = chapter.Name;
        }
    }
    return place;
}

// Joins neighbours that rise by one: 1, 2, 3, 5, 7, 8 gives "1-3, 5, 7-8". The ids should be
// ascending, as only entries next to each other in the list are joined.
std::string IdRanges(const std::vector<int>& ids) {
    std::string text;
    for (size_t i = 0; i < ids.size();) {
        size_t last = i;
        while (last + 1 < ids.size() && ids[last + 1] == ids[last] + 1) {
            ++last;
        }
        text += (text.empty() ? "" : ", ") + std::to_string(ids[i]) +
                (last > i ? "-" + std::to_string(ids[last]) : std::string());
        i = last + 1;
    }
    return text;
}

// Only stores its values; the checks, the level's description and the rules' name are added by
// Start, which is the way to get a usable measurement.
Measurement::Measurement(LinkedLevel level, std::string player, std::uint32_t seed, int playouts)
    : level(std::move(level)), player(std::move(player)), seed(seed), playouts(playouts) {}

std::unique_ptr<Measurement> Measurement::Start(const LinkedLevel& level, const std::string& player,
                                                std::uint32_t seed, int playouts, std::string* error) {
    // The player made here is dropped at once; creating it only tests the name.
    if (!MovePlayer::Create(player)) {
        *error = "unknown player \"" + player + "\"";
        return nullptr;
    }
    if (playouts < 1 || playouts > MaxRequestPlayouts) {
        *error = "the playouts must be 1 to " + std::to_string(MaxRequestPlayouts);
        return nullptr;
    }
    std::unique_ptr<Measurement> measurement(new Measurement(level, player, seed, playouts));
    // The shapes have to be in force before the Level is made and described. The Level is built
    // from the measurement's own copy of the configuration, whose address it is given, so it does
    // not depend on the caller's `level` staying alive.
    const LevelInForce inForce(measurement->level);
    measurement->info = std::make_shared<LevelInfo>(DescribeLevel(
        std::make_shared<Level>(measurement->level.Config.Levels.front(), &measurement->level.Config), 0));
    // The rules' name is noted once, at the start, and goes unchanged into each later summary and
    // the comparison with the curve.
    measurement->rules = Settings::GameRules().Selection == SelectionType::BlastTap ? "blast" : "tap";
    measurement->results.reserve(static_cast<size_t>(playouts));
    return measurement;
}

// Plays at least one chunk unless all are done, even for a count of 0 or less, and may play more
// than `count`, since chunks are not split for it. Only the last chunk is cut, to the playouts
// that remain. Returns the number played so far.
int Measurement::Step(int count) {
    const LevelInForce inForce(level);
    // Whole chunks of the simulator's size, each by a fresh player, as its workers play them.
    int left = std::max(count, 1);
    while (!Done() && left > 0) {
        const int first = Played();
        const int size = std::min(ChunkPlayouts, playouts - first);
        // Numbering goes on from the playouts already there. As each playout's seed comes from its
        // number, the results are the same however the work is divided into steps.
        const std::vector<PlayoutResult> chunk = PlayPlayoutsAside(*info, player, seed, first, size);
        results.insert(results.end(), chunk.begin(), chunk.end());
        left -= size;
    }
    return Played();
}

// Covers the playouts played up to now, so it can be called between steps. The Info pointer leads
// to the measurement's own LevelInfo; the summary must not be used after the measurement is gone.
LevelStats Measurement::Summary() const {
    LevelStats stats = Summarise(*info, player, rules, results);
    stats.Info = info.get();
    return stats;
}

std::string Measurement::SummaryJson(const DesignedCurve* curve) const {
    const LevelStats stats = Summary();
    // A missing value becomes null instead of zeros, so a page can tell "no wins yet" from a real
    // score of 0.
    auto quartiles = [](const std::optional<Quartiles>& q) {
        return q ? Value{{"low", q->Low}, {"median", q->Median}, {"high", q->High}} : Value();
    };
    Value json{{"player", player},
               {"rules", rules},
               {"playouts", stats.Playouts},
               {"wins", stats.Wins},
               {"lost", stats.Lost},
               {"stuck", stats.Stuck},
               {"passRate", stats.PassRate},
               {"passLow", stats.Pass.Low},
               {"passHigh", stats.Pass.High},
               {"moves", info->Moves},
               {"movesUsed", quartiles(stats.MovesUsed)},
               {"winScore", quartiles(stats.WinScore)},
               {"stars", info->Stars},
               {"starShare", stats.StarShare},
               {"suggestedStars", stats.SuggestedStars ? Value(*stats.SuggestedStars) : Value()},
               {"playoutsPerSecond", stats.PlayoutsPerSecond},
               {"csv", CsvText({stats}, nullptr)}};
    // Without a curve the entry is left out altogether. With one that does not fit the player or
    // rules it is written with "applies" unset, beside the player and rules the curve was made
    // for.
    if (curve) {
        const CurvePlace place = PlaceOnCurve(*curve, player, rules, stats.PassRate);
        json["curve"] = Value{
            {"applies", place.Applies},         {"player", curve->Player},      {"rules", curve->Rules},
            {"levels", IdRanges(place.Levels)}, {"count", place.Levels.size()}, {"nearest", place.Nearest},
            {"nearestPass", place.NearestPass}, {"chapter", place.Chapter}};
    }
    return Platform::Json::Write(json);
}

}  // namespace Sim::Studio
