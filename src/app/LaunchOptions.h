#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/core/SceneIndex.h"

// The command line of the game executable.
struct LaunchOptions {
    std::optional<std::int32_t> LevelId;   // --level-id N: play the level with this id
    std::optional<SceneIndex> Scene;       // --scene loading|menu|game
    std::optional<bool> BlastRule;         // --rules blast|tap
    std::optional<std::uint32_t> Seed;     // --seed N
    std::optional<std::string> DataDir;    // --data-dir DIR
    bool Headless = false;                 // --headless
    bool EventLines = false;               // --event-lines: print the event lines with a window too
    std::optional<std::string> Script;     // --script FILE
    std::optional<std::string> LevelsUrl;  // --levels-url URL
    std::string Player = "largest";        // --player NAME: who makes the scripts' automatic moves
    bool NoAnalytics = false;              // --no-analytics
    bool CheckBoard = false;               // --check-board: the board checks after every move
    std::optional<std::string> Link;       // --link TEXT: play a level link once the menu is up
    bool FromStudio = false;               // --from-studio: the link came from the page's studio
    bool Help = false;                     // --help

    // Reads the arguments after the program name; nothing, with a line in `error`, for an unknown
    // option or a bad value.
    static std::optional<LaunchOptions> Parse(const std::vector<std::string>& arguments, std::string* error);
    static std::string Usage();

    // The game time a headless run plays at most: none with a script (the run ends with the script,
    // whose every step ends by itself: a wait after its time, autoTap when its moves or the level end
    // or nothing moves for long), ten seconds without one, which nothing else would end. 0: no limit.
    double HeadlessSeconds() const { return Script ? 0.0 : 10.0; }
};
