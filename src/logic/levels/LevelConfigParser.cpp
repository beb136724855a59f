/*
 * Drives a LevelConfigReader to its end in one call and decides whether its result may replace the
 * configuration in a catalog. ApplyText reads and then hands over to Apply, the one place here
 * that changes the catalog; LoadShipped and Shipped feed the bundled resource through the same
 * path. ShippedProblem makes the same tests without a catalog, and Parse returns the rows without
 * judging them.
 */
#include "logic/levels/LevelConfigParser.h"

#include <utility>

#include "logic/levels/LevelConfigReader.h"
#include "platform/services/Log.h"
#include "platform/services/Resources.h"
#include "platform/services/TextFormat.h"

namespace {

constexpr std::string_view ShippedResource = "LevelsConfig";
}  // namespace

// The reader's findings are dropped, so the returned configuration may hold rows that ApplyText
// would refuse.
std::optional<LevelConfig> LevelConfigParser::Parse(std::string_view text, std::string* error) {
    // Only the rows are wanted, not the check: the start-value limits keep the configuration assets out of
    // it.
    LevelConfigReader reader(text, GeneralConfig{}, SelectionType::TapOnTiles);
    // Each Step does a bounded slice of work and returns true once finished, so the empty body
    // runs the whole read on this thread.
    while (!reader.Step()) {
    }
    if (!reader.Result() && error) {
        *error = reader.Error();
    }
    return std::move(reader.Result());
}

bool LevelConfigParser::ApplyText(LevelCatalog& levels, std::string_view text, std::string_view source,
                                  LevelConfigFindings* found) {
    // This constructor takes the limits and the selection rule from ConfigAssets, unlike the one
    // Parse uses.
    LevelConfigReader reader(text);
    while (!reader.Step()) {
    }
    // Copied, not moved, because Apply still needs the findings; the caller gets them even when
    // the text is refused.
    if (found) {
        *found = reader.Findings();
    }
    return Apply(levels, std::move(reader.Result()), reader.Error(), reader.Findings(), source);
}

bool LevelConfigParser::Apply(LevelCatalog& levels, std::optional<LevelConfig> config,
                              const std::string& error, const LevelConfigFindings& findings,
                              std::string_view source) {
    // Must come first: the tests below dereference `config`. The catalog is touched only after all
    // three have passed, so a failure leaves it as it was.
    if (!config) {
        Log::Error(Platform::Format(
            "Levels configuration from {0} not applied ({1}); the configuration in force stays",
            std::string(source), error));
        return false;
    }
    if (config->Levels.empty()) {
        Log::Error(Platform::Format(
            "Levels configuration from {0} not applied (it has no levels); the configuration in force stays",
            std::string(source)));
        return false;
    }
    if (!findings.Refusals.empty()) {
        Log::Error(Platform::Format(
            "Levels configuration from {0} not applied ({1}); the configuration in force stays",
            std::string(source), findings.RefusalSummary()));
        return false;
    }
    levels.Put(std::move(*config));
    return true;
}

bool LevelConfigParser::LoadShipped(LevelCatalog& levels) {
    std::string error;
    auto text = Platform::Resources::LoadText(ShippedResource, &error);
    if (!text) {
        Log::Error("Levels configuration resource LevelsConfig not loaded: " + error);
        return false;
    }
    return ApplyText(levels, *text, ShippedResource);
}

// A failed load is not passed on, so callers have to look at Config() to learn whether anything is
// in force.
LevelCatalog LevelConfigParser::Shipped() {
    LevelCatalog levels;
    LoadShipped(levels);
    return levels;
}

// Repeats the tests of Apply in the same order, so a new reason to refuse there has to be added
// here too, or this would report no problem for a text that Apply rejects.
std::string LevelConfigParser::ShippedProblem() {
    std::string error;
    auto text = Platform::Resources::LoadText(ShippedResource, &error);
    if (!text) {
        return std::string(ShippedResource) + ": " + error;
    }
    LevelConfigReader reader(*text);
    while (!reader.Step()) {
    }
    if (!reader.Result()) {
        return std::string(ShippedResource) + ": " + reader.Error();
    }
    if (reader.Result()->Levels.empty()) {
        return std::string(ShippedResource) + ": it has no levels";
    }
    if (!reader.Findings().Refusals.empty()) {
        return std::string(ShippedResource) + ": " + reader.Findings().RefusalSummary();
    }
    return {};
}

// Logs three zeros when nothing is in force.
void LevelConfigParser::LogCounts(const LevelCatalog& levels) {
    const auto& config = levels.Config();
    const size_t rows = config ? config->Levels.size() : 0;
    const size_t targets = config ? config->Targets.size() : 0;
    const size_t distribution = config ? config->TileDistribution.size() : 0;
    Log::Info(Platform::Format("Level data received: {0}", rows));
    Log::Info(Platform::Format("Targets: {0}", targets));
    Log::Info(Platform::Format("Tile distribution: {0}", distribution));
}
