/*
 * Turns the command line into a SimOptions, or into a reason why it was refused. ParseOptions
 * walks the arguments once, an option that needs a value taking the argument after it, and checks
 * form and range on the spot with the help of ReadNumber and SplitList. What is missing or does
 * not go together is checked only after the walk, so the options may come in whatever order. The
 * first problem found ends the parse.
 */
#include "SimOptions.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "logic/players/MovePlayer.h"

namespace Sim {

namespace {

// from_chars takes no leading space or plus sign, and a minus only for signed types; comparing
// stop with end refuses trailing text. So 12 passes, while an empty text, 12x and +12 do not. The
// output is written only on success.
template <typename Number>
bool ReadNumber(const std::string& text, Number least, Number most, Number& out) {
    Number value{};
    const char* end = text.data() + text.size();
    const auto [stop, problem] = std::from_chars(text.data(), end, value);
    if (problem != std::errc() || stop != end || value < least || value > most) {
        return false;
    }
    out = value;
    return true;
}

// Keeps empty items, so a stray comma is not passed over: 3,,5 gives 3, an empty text and 5, and
// ReadNumber then refuses the middle one. The loop still runs when start equals the size, so that
// a trailing comma yields a last empty item.
std::vector<std::string> SplitList(const std::string& text) {
    std::vector<std::string> items;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t comma = std::min(text.find(',', start), text.size());
        items.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    return items;
}

}  // namespace

// The text is not built from the branches of ParseOptions, so a new or renamed option has to be
// changed in both places.
const char* Usage() {
    return "usage: tumbletap-sim [--config FILE] [--level-id N | --all] [--rules blast|tap] --player NAME\n"
           "                     --playouts N [--seed S] [--jobs J] --out DIR [options]\n"
           "       tumbletap-sim --daily YYYY-MM-DD\n"
           "\n"
           "Plays levels many times with a move player and says how hard they are; --daily prints the\n"
           "level of a day (UTC) as a levels configuration of one row, with its link.\n"
           "\n"
           "  --config FILE     levels configuration (default: the shipped LevelsConfig.json)\n"
           "  --link TEXT       the one level of a level link (the studio's Share), on its own cells\n"
           "  --level-id N      only the level with this id (N,M,... for several; may be repeated)\n"
           "  --all             every level row (the default)\n"
           "  --rules R         blast or tap (default: the shipped rules asset)\n"
           "  --player NAME     random, largest, objective, lookahead or search (A,B,... for several)\n"
           "  --playouts N      playouts per level and player\n"
           "  --seed S          seed of the run (default 1); results depend on it and nothing else\n"
           "  --jobs J          worker threads (default: one per processor)\n"
           "  --out DIR         writes levels.csv, levels.json, levels.md and curve.svg there\n"
           "  --curve FILE      the designed curve to compare with and plot (tools/sim/DesignedCurve.json)\n"
           "  --check           exit status 1 when a level leaves the curve by more than chance\n"
           "  --doc FILE        rewrite the table between <!-- sim:RULE:begin --> and <!-- sim:RULE:end -->\n"
           "                    in FILE and write the plot beside it as levels-curve-RULE.svg (with --all)\n"
           "  --no-progress     no progress bar (there is none unless standard error is a terminal)\n"
           "  --help            this text\n"
           "\n"
           "Exit status: 0 done, 1 a level left the curve (--check), 2 bad input, 3 the run failed.\n";
}

// A failure writes through error, so it must point to a string; on success that string is left as
// it was. A single-value option given twice keeps its last value, while --level-id and --player
// add to their lists.
std::optional<SimOptions> ParseOptions(const std::vector<std::string>& arguments, std::string* error) {
    SimOptions options;
    bool levelIdGiven = false;
    auto fail = [error](const std::string& reason) {
        *error = reason;
        return std::nullopt;
    };
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        // Takes the next argument as the value and moves i past it, so the loop does not read it
        // as an option. Leading dashes do not matter, which lets --level-id -3 work; a missing or
        // empty argument fails and leaves the output alone.
        auto value = [&](std::string& out) {
            if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
                return false;
            }
            out = arguments[++i];
            return true;
        };
        std::string text;
        if (option == "--help" || option == "-h") {
            // Parsing goes on after this, so an unknown option beside --help is still an error.
            options.Help = true;
        } else if (option == "--all") {
            options.All = true;
        } else if (option == "--check") {
            options.Check = true;
        } else if (option == "--no-progress") {
            options.Progress = false;
        } else if (option == "--config") {
            if (!value(options.Config)) {
                return fail("--config needs a file");
            }
        } else if (option == "--link") {
            if (!value(options.Link)) {
                return fail("--link needs a level link's text");
            }
        } else if (option == "--out") {
            if (!value(options.Out)) {
                return fail("--out needs a folder");
            }
        } else if (option == "--curve") {
            if (!value(options.Curve)) {
                return fail("--curve needs a file");
            }
        } else if (option == "--doc") {
            if (!value(options.Doc)) {
                return fail("--doc needs a file");
            }
        } else if (option == "--rules") {
            if (!value(options.Rules) || (options.Rules != "blast" && options.Rules != "tap")) {
                return fail("--rules needs blast or tap");
            }
        } else if (option == "--level-id") {
            if (!value(text)) {
                return fail("--level-id needs a level id");
            }
            for (const std::string& item : SplitList(text)) {
                int id = 0;
                if (!ReadNumber(item, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), id)) {
                    return fail("--level-id needs whole numbers, not \"" + text + "\"");
                }
                options.LevelIds.push_back(id);
            }
            levelIdGiven = true;
        } else if (option == "--player") {
            if (!value(text)) {
                return fail("--player needs a name");
            }
            for (const std::string& name : SplitList(text)) {
                const auto& names = MovePlayer::Names();
                // Valid names come from MovePlayer::Names(), but the message below and the usage
                // text spell them out and need the same change when a player is added.
                if (std::find(names.begin(), names.end(), name) == names.end()) {
                    return fail("unknown player \"" + name +
                                "\" (players: random, largest, objective, lookahead, search)");
                }
                // A repeated name is dropped: random,largest,random leaves random and largest, in
                // the order first given.
                if (std::find(options.Players.begin(), options.Players.end(), name) ==
                    options.Players.end()) {
                    options.Players.push_back(name);
                }
            }
        } else if (option == "--playouts") {
            if (!value(text) || !ReadNumber(text, 1, MaxPlayouts, options.Playouts)) {
                return fail("--playouts needs a whole number from 1 to " + std::to_string(MaxPlayouts));
            }
        } else if (option == "--seed") {
            // The type is named because the literal 0 is an int, and the template could not deduce
            // one Number from mixed types.
            if (!value(text) || !ReadNumber<std::uint32_t>(text, 0, std::numeric_limits<std::uint32_t>::max(),
                                                           options.Seed)) {
                return fail("--seed needs a whole number from 0 to 4294967295");
            }
        } else if (option == "--jobs") {
            if (!value(text) || !ReadNumber(text, 1, 1024, options.Jobs)) {
                return fail("--jobs needs a whole number from 1 to 1024");
            }
        } else {
            return fail("unknown option \"" + option + "\"");
        }
    }
    // Help returns before the checks below, since --help alone lacks the player, playouts and
    // folder they demand.
    if (options.Help) {
        return options;
    }
    if (levelIdGiven && options.All) {
        return fail("--level-id and --all do not go together");
    }
    // Giving neither option means every level. This comes after the clash check, which needs to
    // know whether --all was really given, and before the --doc check, which relies on the final
    // value.
    options.All = !levelIdGiven;
    if (options.Players.empty()) {
        return fail("--player is missing");
    }
    // ReadNumber lets nothing below 1 through, so 0 can only mean that the option was not given.
    if (options.Playouts == 0) {
        return fail("--playouts is missing");
    }
    if (options.Out.empty()) {
        return fail("--out is missing");
    }
    if (!options.Link.empty() && !options.Config.empty()) {
        return fail("--link and --config do not go together");
    }
    if (options.Check && options.Curve.empty()) {
        return fail("--check needs --curve");
    }
    if (!options.Doc.empty() && !options.All) {
        return fail("--doc needs every level (--all)");
    }
    return options;
}

}  // namespace Sim
