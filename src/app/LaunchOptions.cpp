/*
 * Turns the command line into LaunchOptions, or into one error line at the first argument that
 * does not fit. Parse walks the arguments once, splits an inline "=value" from the option's name,
 * and lets two small helpers settle whether the option takes a value and where it comes from.
 * Options may come in any order and a repeated one overrides the earlier, so the rule that
 * concerns several options is checked after the loop.
 */
#include "app/LaunchOptions.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "logic/players/MovePlayer.h"

namespace {

// Accepts the text only if the number uses all of it: "12" passes, "12x", " 12" and "+12" do not.
// A value too large for T fails as well, and `out` then keeps its old value.
template <typename T>
bool ParseNumber(const std::string& text, T& out) {
    if (text.empty()) {
        return false;
    }
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

}  // namespace

std::string LaunchOptions::Usage() {
    // Written by hand beside Parse: a new option, or a changed default such as the player's
    // "largest", has to be changed here too.
    return "usage: tumbletap [options]\n"
           "  --level-id N        play the level with this id, out of the play order (the saved progress is\n"
           "                      left as it is); a random configured level when no level has this id\n"
           "  --scene NAME        the scene to start in: loading, menu or game\n"
           "  --rules blast|tap   the selection rule\n"
           "  --seed N            seed of the shared random source\n"
           "  --data-dir DIR      where progress and settings are saved\n"
           "  --headless          no window: a virtual clock, frames as fast as possible\n"
           "  --script FILE       steps to play (see the README)\n"
           "  --event-lines       print the event lines of headless runs while a window plays\n"
           "  --levels-url URL    where the fresh levels configuration is fetched from\n"
           "  --player NAME       who makes a script's automatic moves: random, largest (the default),\n"
           "                      objective, lookahead or search\n"
           "  --no-analytics      collect and send nothing\n"
           "  --check-board       check the board after every move; a fault is logged and ends the run with "
           "3\n"
           "  --link TEXT         play the level of a level link (the text after #level= of its address) "
           "once\n"
           "                      the menu is up, out of the play order; a damaged link says why\n"
           "  --from-studio       the link came from the page's level studio: leaving the level goes back "
           "there\n"
           "  --help              this text\n";
}

std::optional<LaunchOptions> LaunchOptions::Parse(const std::vector<std::string>& arguments,
                                                  std::string* error) {
    LaunchOptions options;
    // Sets the message and gives the empty result, so an error is a single return. `error` must
    // not be null.
    auto fail = [error](std::string message) -> std::optional<LaunchOptions> {
        *error = std::move(message);
        return std::nullopt;
    };
    for (size_t i = 0; i < arguments.size(); ++i) {
        std::string name = arguments[i];
        std::optional<std::string> inlineValue;
        // Only names starting with "--" are split, and at the first "=": "--link=a=b" gives the
        // name "--link" and the value "a=b".
        if (auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        // An inline value is refused, so "--headless=1" is an error and not a quiet yes.
        auto flag = [&](bool& target) -> bool {
            if (inlineValue) {
                return false;
            }
            target = true;
            return true;
        };
        // Takes the inline value or else the next argument, advancing the loop's own index so that
        // the argument is not read again as an option. The next argument is taken as it stands,
        // even when it starts with "--". An inline value may be empty: "--script=" returns true
        // with empty text.
        auto value = [&](std::string& out) -> bool {
            if (inlineValue) {
                out = *inlineValue;
                return true;
            }
            if (i + 1 >= arguments.size()) {
                return false;
            }
            out = arguments[++i];
            return true;
        };

        std::string text;
        if (name == "--headless" || name == "--event-lines" || name == "--no-analytics" || name == "--help" ||
            name == "-h") {
            // The reference picks the field to set; "-h" and "--help" both fall to the last case.
            bool& target = name == "--headless"       ? options.Headless
                           : name == "--event-lines"  ? options.EventLines
                           : name == "--no-analytics" ? options.NoAnalytics
                                                      : options.Help;
            if (!flag(target)) {
                return fail(name + " takes no value");
            }
        } else if (name == "--check-board" || name == "--from-studio") {
            if (!flag(name == "--check-board" ? options.CheckBoard : options.FromStudio)) {
                return fail(name + " takes no value");
            }
        } else if (name == "--level-id") {
            // A negative id is a valid number here.
            std::int32_t id = 0;
            if (!value(text) || !ParseNumber(text, id)) {
                return fail("--level-id needs a whole number");
            }
            options.LevelId = id;
        } else if (name == "--scene") {
            if (!value(text)) {
                return fail("--scene needs loading, menu or game");
            }
            if (text == "loading") {
                options.Scene = SceneIndex::Loading;
            } else if (text == "menu") {
                options.Scene = SceneIndex::MainMenu;
            } else if (text == "game") {
                options.Scene = SceneIndex::Game;
            } else {
                return fail("unknown scene \"" + text + "\" (loading, menu or game)");
            }
        } else if (name == "--rules") {
            if (!value(text) || (text != "blast" && text != "tap")) {
                return fail("--rules needs blast or tap");
            }
            // False means that tap was asked for; with no --rules the field stays empty, so the
            // two cases can be told apart.
            options.BlastRule = text == "blast";
        } else if (name == "--seed") {
            // The unsigned 32-bit type sets the range: "-1" and "4294967296" both fail to parse.
            std::uint32_t seed = 0;
            if (!value(text) || !ParseNumber(text, seed)) {
                return fail("--seed needs a whole number from 0 to 4294967295");
            }
            options.Seed = seed;
        } else if (name == "--link") {
            if (!value(text)) {
                return fail("--link needs the link's text");
            }
            options.Link = text;
        } else if (name == "--data-dir" || name == "--script" || name == "--levels-url") {
            // The empty test catches the inline form, as in "--data-dir=", which the helper lets
            // through.
            if (!value(text) || text.empty()) {
                return fail(name + " needs a value");
            }
            (name == "--data-dir" ? options.DataDir
                                  : (name == "--script" ? options.Script : options.LevelsUrl)) = text;
        } else if (name == "--player") {
            if (!value(text)) {
                return fail("--player needs a name");
            }
            // The names come from MovePlayer, so a player added there is accepted, and listed in
            // the message, without a change here.
            const auto& names = MovePlayer::Names();
            if (std::find(names.begin(), names.end(), text) == names.end()) {
                std::string known;
                for (const auto& each : names) {
                    known += (known.empty() ? "" : ", ") + each;
                }
                return fail("unknown player \"" + text + "\" (" + known + ")");
            }
            options.Player = text;
        } else {
            // Quotes the argument as typed, with its "=value", rather than the shortened name.
            return fail("unknown option \"" + arguments[i] + "\"");
        }
    }
    // Checked once everything is read, because the options may come in either order. A link still
    // goes with --scene loading or menu, since both are scenes other than the game itself.
    if (options.Link && (options.LevelId || options.Scene == SceneIndex::Game)) {
        return fail("--link opens its level from the menu; it takes neither --level-id nor --scene game");
    }
    return options;
}
