/*
 * Runs one simulation from start to finish: loads a levels configuration or a level link, puts the
 * rules in force, plays the chosen levels with the chosen players and writes the reports. Input is
 * checked before play starts, so a wrong level id, an unreadable curve or a document without
 * markers costs no playing time. The results come back as one flat list that is cut into a group
 * per level and player, summarised, and handed to the report writers. The rules go through the
 * global Settings, so they have to be set before levels are described and played. Each step that
 * fails prints its reason and returns an exit status at once.
 */
#include "Simulator.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>

#include "CurvePlot.h"
#include "DesignedCurve.h"
#include "LevelSimulation.h"
#include "LevelStats.h"
#include "PlayoutFarm.h"
#include "ProgressBar.h"
#include "SimReport.h"
#include "logic/core/Settings.h"
#include "logic/levels/GameRules.h"
#include "logic/levels/Level.h"
#include "logic/levels/LevelConfigParser.h"
#include "logic/levels/LevelLink.h"
#include "logic/players/MovePlayer.h"
#include "platform/services/FileStore.h"
#include "platform/services/Log.h"
#include "platform/services/Resources.h"

namespace Sim {

namespace {

// Plain lines would come once a playout; warnings and errors go to standard error, each text once.
class OnceEachSink : public Platform::LogSink {
public:
    void Write(Platform::LogLevel level, std::string_view text) override {
        // The level is tested first, so plain lines never enter `seen`. The text alone is the key:
        // a warning repeated later as an error with the same words is dropped too.
        if (level == Platform::LogLevel::Info || !seen.emplace(text).second) {
            return;
        }
        // A string_view need not end in a zero, so its length is passed as the precision.
        std::fprintf(stderr, "tumbletap-sim: %s: %.*s\n", Platform::ToString(level),
                     static_cast<int>(text.size()), text.data());
    }

private:
    std::set<std::string, std::less<>> seen;
};

// Swaps the log sink for the lifetime of the object and puts the former one back in the
// destructor, which covers every early return of RunSimulator. It cannot be copied, since a copy
// would restore the sink a second time, at the wrong moment.
class LogScope {
public:
    LogScope() : previous(Log::SetSink(std::make_shared<OnceEachSink>())) {}
    ~LogScope() { Log::SetSink(previous); }
    LogScope(const LogScope&) = delete;
    LogScope& operator=(const LogScope&) = delete;

private:
    std::shared_ptr<Platform::LogSink> previous;
};

std::string Percent(double rate) {
    char text[16];
    // The width of 5 lines the figures up: 0.5 gives " 50.0 %" and 1.0 gives "100.0 %".
    std::snprintf(text, sizeof text, "%5.1f %%", rate * 100.0);
    return text;
}

// Reports the failure itself, so callers just chain the calls and pass the result on.
bool WriteFile(const std::filesystem::path& file, const std::string& text, std::ostream& err) {
    std::string error;
    if (!Platform::FileStore::WriteAtomic(file, text, &error)) {
        err << "tumbletap-sim: cannot write " << file.string() << ": " << error << "\n";
        return false;
    }
    return true;
}

// The levels configuration to play, put in force in `levels`; its label for the reports.
bool LoadConfig(const SimOptions& options, LevelCatalog& levels, std::string& label, std::ostream& err) {
    std::string error;
    // A link takes precedence over Config. UseRules has not run yet at this point, so the rule the
    // link is checked against is worked out from the options here, in the same way as there.
    if (!options.Link.empty()) {
        // The link's level on its own cells, checked as the game checks a link.
        const SelectionType rule = options.Rules.empty()      ? Settings::GameRules().Selection
                                   : options.Rules == "blast" ? SelectionType::BlastTap
                                                              : SelectionType::TapOnTiles;
        LevelLink::Decoded decoded = LevelLink::Decode(options.Link, Settings::GeneralConfig(), rule);
        if (!decoded.Level) {
            err << "tumbletap-sim: " << decoded.Error << "\n";
            return false;
        }
        label = "the level link";
        // The shapes have to be read before the next line, which moves the configuration out of
        // the decoded level.
        Settings::SetBoardShapes(decoded.Level->Shapes());
        levels.Put(std::move(decoded.Level->Config));
        return true;
    }
    std::optional<std::string> text;
    if (options.Config.empty()) {
        // The label is set before reading, so that the message about a failed read can name the
        // file.
        label = (Platform::Resources::AssetsRoot() / "Resources" / "LevelsConfig.json").string();
        text = Platform::Resources::LoadText("LevelsConfig", &error);
    } else {
        label = options.Config;
        text = Platform::FileStore::ReadAll(options.Config, &error);
    }
    if (!text) {
        err << "tumbletap-sim: cannot read the levels configuration " << label << ": " << error << "\n";
        return false;
    }
    auto config = LevelConfigParser::Parse(*text, &error);
    if (!config) {
        err << "tumbletap-sim: " << label << " is not a levels configuration: " << error << "\n";
        return false;
    }
    if (config->Levels.empty()) {
        err << "tumbletap-sim: " << label << " has no level rows\n";
        return false;
    }
    levels.Put(std::move(*config));
    return true;
}

// The rules asset, with the selection rule the command line names.
bool UseRules(const SimOptions& options, std::string& name, std::ostream& err) {
    // Works on a copy, which is put in force only after the check below has passed.
    GameRules rules = Settings::GameRules();
    // A named rule replaces the selection and all three logic states, so the asset's states matter
    // only when no rule is named.
    if (!options.Rules.empty()) {
        const bool blast = options.Rules == "blast";
        rules.Selection = blast ? SelectionType::BlastTap : SelectionType::TapOnTiles;
        rules.PreparingState = LogicStateKind::PreparingState;
        rules.GameState = blast ? LogicStateKind::GameStateBlast : LogicStateKind::GameState;
        rules.AftergameState = LogicStateKind::AftergameState;
    }
    if (rules.PreparingState == LogicStateKind::None || rules.GameState == LogicStateKind::None ||
        rules.AftergameState == LogicStateKind::None) {
        err << "tumbletap-sim: the rules asset Entities/GameRules names no usable logic states\n";
        return false;
    }
    Settings::SetGameRules(rules);
    // Taken from the rule in force, not from the option, so the name is there even when none was
    // given. It goes into the reports, the markers of the document and the comparison with the
    // curve.
    name = rules.Selection == SelectionType::BlastTap ? "blast" : "tap";
    return true;
}

}  // namespace

int RunSimulator(const SimOptions& options, std::ostream& out, std::ostream& err) {
    // Comes first so that messages from loading are filtered as well, and as the first local it is
    // destroyed last.
    LogScope quiet;
    std::string label;
    // Owns the configuration that `config`, `rows` and the Level objects below refer to, so it has
    // to outlive them.
    LevelCatalog catalog;
    if (!LoadConfig(options, catalog, label, err)) {
        return ExitBadInput;
    }
    std::string rules;
    if (!UseRules(options, rules, err)) {
        return ExitBadInput;
    }

    // The level rows to play, in configuration order or in the order asked.
    const LevelConfig& config = *catalog.Config();
    const auto& rows = config.Levels;
    std::vector<LevelInfo> levels;
    // `row` is the position in the configuration, counted from 0, and stays so when the ids are
    // asked for in another order.
    auto add = [&levels, &config](size_t row, const std::shared_ptr<const LevelConfigEntity>& entity) {
        levels.push_back(DescribeLevel(std::make_shared<Level>(entity, &config), static_cast<int>(row)));
    };
    if (options.All) {
        for (size_t row = 0; row < rows.size(); ++row) {
            add(row, rows[row]);
        }
    }
    for (const int id : options.LevelIds) {
        size_t row = 0;
        // Takes the first row with the id. With ids 5, 9 and 12, asking for 9 stops at row 1;
        // running off the end means the id is unknown.
        while (row < rows.size() && rows[row]->Lvl != id) {
            ++row;
        }
        if (row == rows.size()) {
            err << "tumbletap-sim: no level with id " << id << " in " << label << "\n";
            return ExitBadInput;
        }
        add(row, rows[row]);
    }
    for (const LevelInfo& level : levels) {
        if (level.Rows < 1 || level.Columns < 1 || level.TileIds < 1) {
            err << "tumbletap-sim: level " << level.Id << " has no cells to play on\n";
            return ExitBadInput;
        }
    }

    // The limit itself is allowed: 100 levels by 2 players by 25'000 playouts make exactly
    // 5'000'000 and pass, while 25'001 playouts are refused.
    if (levels.size() * options.Players.size() * static_cast<size_t>(options.Playouts) > MaxRunPlayouts) {
        err << "tumbletap-sim: " << levels.size() << " levels by " << options.Players.size() << " players by "
            << options.Playouts << " playouts is more than the " << MaxRunPlayouts
            << " playouts one run keeps; ask for fewer levels, players or playouts\n";
        return ExitBadInput;
    }

    std::optional<DesignedCurve> curve;
    if (!options.Curve.empty()) {
        std::string error;
        curve = DesignedCurve::Read(options.Curve, &error);
        if (!curve) {
            err << "tumbletap-sim: " << error << "\n";
            return ExitBadInput;
        }
    }
    std::string document;
    if (!options.Doc.empty()) {
        std::string error;
        auto text = Platform::FileStore::ReadAll(options.Doc, &error);
        if (!text) {
            err << "tumbletap-sim: cannot read " << options.Doc << ": " << error << "\n";
            return ExitBadInput;
        }
        document = std::move(*text);
        // A trial on a copy with an empty table: it finds missing or misplaced markers before
        // anything is played, and leaves `document` as it was read.
        std::string probe = document;
        if (!ReplaceTable(probe, rules, "", &error)) {
            err << "tumbletap-sim: " << options.Doc << " " << error << "\n";
            return ExitBadInput;
        }
    }
    const std::filesystem::path outDir(options.Out);
    std::error_code made;
    std::filesystem::create_directories(outDir, made);
    // Making a folder that already exists is no error. The second test makes sure that the path
    // really is a folder, and in that case there is no system message to add.
    if (made || !std::filesystem::is_directory(outDir)) {
        err << "tumbletap-sim: cannot make the folder " << options.Out
            << (made ? ": " + made.message() : std::string()) << "\n";
        return ExitBadInput;
    }

    // Play.
    const int jobs =
        options.Jobs > 0 ? options.Jobs : static_cast<int>(std::max<long>(1, sysconf(_SC_NPROCESSORS_ONLN)));
    const std::vector<Chunk> chunks =
        MakeChunks(static_cast<int>(levels.size()), static_cast<int>(options.Players.size()),
                   options.Playouts, ChunkPlayouts);
    // A chunk names its level and player by index into these two vectors, so neither may change
    // while the farm runs.
    auto play = [&](const Chunk& chunk) {
        return PlayPlayouts(levels[static_cast<size_t>(chunk.Level)],
                            options.Players[static_cast<size_t>(chunk.Player)], options.Seed, chunk.First,
                            chunk.Count, chunk.Level, chunk.Player);
    };
    const size_t total = levels.size() * options.Players.size() * static_cast<size_t>(options.Playouts);
    // The bar is drawn on standard error, so it is that stream, not standard output, that has to
    // be a terminal.
    ProgressBar bar(stderr, total, options.Progress && isatty(STDERR_FILENO) == 1);
    std::vector<PlayoutResult> results;
    std::string error;
    const auto started = std::chrono::steady_clock::now();
    const bool played = PlayoutFarm::Run(
        chunks, jobs, play, [&bar](size_t done) { bar.Update(done); }, results, &error);
    // Measured before the summaries and reports, so the speed printed at the end covers the
    // playing alone.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // Called before the result is looked at, so that the bar is ended ahead of an error message
    // too.
    bar.Finish();
    if (!played) {
        err << "tumbletap-sim: " << error << "\n";
        return ExitFailed;
    }

    // Summaries, a level after the other, players in the order given.
    std::vector<LevelStats> stats;
    // One cursor runs through all results, which therefore have to be sorted by level and then by
    // player. With 2 levels, 2 players and 100 playouts it stops at 100, 200, 300 and 400. Results
    // out of this order would leave the cursor stuck and the later groups empty.
    size_t at = 0;
    for (size_t level = 0; level < levels.size(); ++level) {
        for (size_t player = 0; player < options.Players.size(); ++player) {
            std::vector<PlayoutResult> mine;
            while (at < results.size() && results[at].Level == static_cast<int>(level) &&
                   results[at].Player == static_cast<int>(player)) {
                mine.push_back(results[at++]);
            }
            // The report writers match rows to levels by address, so `levels` must not grow or be
            // copied from here on.
            stats.push_back(Summarise(levels[level], options.Players[player], rules, mine));
        }
    }

    RunInfo run{label, rules, options.Players, options.Playouts, options.Seed};
    const DesignedCurve* designed = curve ? &*curve : nullptr;
    const std::string table = MarkdownTable(run, levels, stats, designed);
    const std::string svg = CurveSvg(run, levels, stats, designed);
    // The chain stops at the first file that fails; those written before it stay.
    bool written = WriteFile(outDir / "levels.csv", CsvText(stats, designed), err) &&
                   WriteFile(outDir / "levels.json", JsonText(run, levels, stats, designed), err) &&
                   WriteFile(outDir / "levels.md", table, err) && WriteFile(outDir / "curve.svg", svg, err);
    if (written && !options.Doc.empty()) {
        // The result needs no test: the trial above passed with the same text and the same
        // markers.
        ReplaceTable(document, rules, table, &error);
        const std::filesystem::path doc(options.Doc);
        // The plot's name carries the rule, for example levels-curve-blast.svg, so the plots of
        // the two rules can lie side by side.
        written = WriteFile(doc, document, err) &&
                  WriteFile(doc.parent_path() / ("levels-curve-" + rules + ".svg"), svg, err);
    }
    if (!written) {
        return ExitFailed;
    }

    for (const LevelStats& row : stats) {
        out << "Lvl " << row.Info->Id << " " << row.Player << ": " << Percent(row.PassRate) << " ["
            << Percent(row.Pass.Low) << ", " << Percent(row.Pass.High) << "]";
        // Without quartiles of the moves used the line ends after the interval.
        if (row.MovesUsed) {
            out << ", moves used " << row.MovesUsed->Median << " of " << row.Info->Moves;
        }
        out << "\n";
    }
    // There is no use for more workers than chunks: 16 jobs with 4 chunks are reported as 4
    // workers.
    const int workers = std::max(1, std::min<int>(jobs, static_cast<int>(chunks.size())));
    char summary[160];
    std::snprintf(summary, sizeof summary, "%zu playouts in %.1f s on %d worker%s: %.0f a second\n",
                  results.size(), seconds, workers, workers == 1 ? "" : "s",
                  seconds > 0 ? static_cast<double>(results.size()) / seconds : 0.0);
    out << summary;

    // Comes after the reports are written, so they are there to look at when a level leaves the
    // curve. All findings are printed before the status is returned.
    if (options.Check && curve) {
        const std::vector<std::string> findings = CheckCurve(*curve, stats);
        for (const std::string& finding : findings) {
            err << "tumbletap-sim: " << finding << "\n";
        }
        if (!findings.empty()) {
            return ExitOffCurve;
        }
        out << "every level keeps to the curve " << options.Curve << "\n";
    }
    return ExitDone;
}

}  // namespace Sim
