#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "logic/levels/LevelCatalog.h"
#include "logic/levels/LevelConfig.h"
#include "logic/levels/LevelConfigCheck.h"

// Reads the levels configuration and puts it in force in a LevelCatalog. The shipped text is applied
// when the loader starts; a downloaded text may replace it once later.
class LevelConfigParser {
public:
    // Reads a levels configuration from a JSON object. Absent keys give 0, empty text or an empty
    // list; unknown keys are ignored; a value of the wrong type gives the field's default (the row
    // is still read) and one warning line for the whole text. Text that is not a JSON object gives
    // nothing, with the reason in `error`; so does a text whose level rows are all unusable (none is
    // an object with a level field of the right type).
    static std::optional<LevelConfig> Parse(std::string_view text, std::string* error = nullptr);

    // Parses and checks `text` (LevelConfigReader) and puts it in force in `levels`. Text that does not
    // parse, has no level rows, or that the check refuses is not put in force: the configuration in force
    // stays, and an error line names `source` and why. `found` (optional) receives what the check
    // found, its warnings to be reported once the configuration is in force.
    static bool ApplyText(LevelCatalog& levels, std::string_view text, std::string_view source,
                          LevelConfigFindings* found = nullptr);
    // The second half of ApplyText, for a text read elsewhere (a LevelConfigReader run in the
    // background): `error` says why `config` is empty, `findings` are the reader's.
    static bool Apply(LevelCatalog& levels, std::optional<LevelConfig> config, const std::string& error,
                      const LevelConfigFindings& findings, std::string_view source);

    // Applies the shipped text resource "LevelsConfig" to `levels`; an error line when it is missing.
    static bool LoadShipped(LevelCatalog& levels);
    // A catalog with the shipped configuration in force (nothing, with the error line, when it cannot be).
    static LevelCatalog Shipped();
    // Why the shipped text resource "LevelsConfig" could not be put in force (missing, not a
    // configuration, refused by the check), naming it; empty when it could. Nothing is put in force.
    static std::string ShippedProblem();

    // Logs the row counts of the configuration in force in `levels` (0 for none).
    static void LogCounts(const LevelCatalog& levels);
};
