#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "logic/levels/LevelConfig.h"

// Reads the levels configuration and holds the one in force. The shipped text is applied when the
// loader starts; a downloaded text may replace it once later.
class LevelConfigParser {
public:
    // The configuration in force; empty until one was applied.
    static std::shared_ptr<const ::LevelConfig> LevelConfig;
    // Where the fresh configuration is downloaded from (a setting of the build).
    static std::string levelsConfigURL;

    // Reads a levels configuration from a JSON object. Absent keys give 0, empty text or an empty
    // list; unknown keys are ignored; a value of the wrong type gives the field's default (the row
    // is still read) and one warning line for the whole text. Text that is not a JSON object gives
    // nothing, with the reason in `error`; so does a text whose level rows are all unusable (none is
    // an object with a level field of the right type).
    static std::optional<::LevelConfig> Parse(std::string_view text, std::string* error = nullptr);

    // Parses `text` and puts it in force. Text that does not parse, or has no level rows, is not
    // put in force: the configuration in force stays, and an error line names `source` and why.
    static bool ApplyText(std::string_view text, std::string_view source);
    // The second half of ApplyText, for a text parsed elsewhere (a LevelConfigReader run in the
    // background): `error` says why `config` is empty.
    static bool Apply(std::optional<::LevelConfig> config, const std::string& error, std::string_view source);

    // Applies the shipped text resource "LevelsConfig"; an error line when it is missing.
    static bool LoadShipped();

    // Logs the row counts of the configuration in force (0 for none).
    static void LogCounts();
};
