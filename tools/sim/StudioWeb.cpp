// The level studio's module for the page (tumbletap-studio.js): checks, links and exports a level in
// the making, and measures it with the simulator a chunk at a time, so the page's worker can report
// progress and stop between chunks. It holds the logic and the simulator, no engine; the game's
// configuration assets and the designed curve are packed into it. Every answer is text that stays
// valid until the next call.
#include <emscripten/emscripten.h>

#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "DailyCheck.h"
#include "DesignedCurve.h"
#include "LevelSimulation.h"
#include "LevelStudio.h"
#include "logic/core/Settings.h"
#include "logic/levels/GeneralConfig.h"
#include "logic/levels/LevelCatalog.h"
#include "logic/levels/LevelConfig.h"
#include "logic/levels/LevelConfigParser.h"
#include "logic/levels/PackName.h"
#include "logic/players/MovePlayer.h"
#include "platform/services/Json.h"
#include "platform/services/Resources.h"

namespace {

std::string answer;
std::unique_ptr<Sim::Studio::Measurement> measurement;

const char* Answer(std::string text) {
    answer = std::move(text);
    return answer.c_str();
}

std::optional<std::uint32_t> SeedOf(int withSeed, unsigned seed) {
    return withSeed ? std::optional<std::uint32_t>(seed) : std::nullopt;
}

Sim::Studio::Checked CheckText(const char* text, std::optional<std::uint32_t> seed) {
    return Sim::Studio::Check(text ? text : "", Settings::GeneralConfig(), Settings::GameRules().Selection,
                              Settings::BoardShapes(), seed);
}

const Sim::DesignedCurve* Curve() {
    static const std::optional<Sim::DesignedCurve> curve = [] {
        std::string error;
        return Sim::DesignedCurve::Read("/curve/DesignedCurve.json", &error);
    }();
    return curve ? &*curve : nullptr;
}

}  // namespace

extern "C" {

// The limits a level keeps to, the packs and the players: {"Rows": {"min", "max"}, ...}.
EMSCRIPTEN_KEEPALIVE const char* tt_studio_limits() {
    const GeneralConfig& limits = Settings::GeneralConfig();
    auto range = [](const ClampedInt& r) { return Platform::Json::Value{{"min", r.min}, {"max", r.max}}; };
    Platform::Json::Value packs = Platform::Json::Value::array();
    for (const PackName pack : {PackName::Sweets, PackName::Vegetables, PackName::Travel, PackName::Food,
                                PackName::Festival, PackName::Colors}) {
        packs.push_back(ToString(pack));
    }
    const Platform::Json::Value json{
        {"Rows", range(limits.Rows)},
        {"Columns", range(limits.Columns)},
        {"UniqueTilesAmount", range(limits.UniqueTilesAmount)},
        {"Moves", range(limits.Moves)},
        {"packs", packs},
        {"players", MovePlayer::Names()},
        {"rules", Settings::GameRules().Selection == SelectionType::BlastTap ? "blast" : "tap"}};
    return Answer(Platform::Json::Write(json));
}

// The check of a level's configuration text (Sim::Studio::CheckJson), its link carrying `seed` when
// `withSeed`.
EMSCRIPTEN_KEEPALIVE const char* tt_studio_check(const char* text, int withSeed, unsigned seed) {
    return Answer(Sim::Studio::CheckJson(CheckText(text, SeedOf(withSeed, seed))));
}

// The level of a link as the check gives it, with the link's seed ("seed", or null).
EMSCRIPTEN_KEEPALIVE const char* tt_studio_decode(const char* link) {
    LevelLink::Decoded decoded =
        LevelLink::Decode(link ? link : "", Settings::GeneralConfig(), Settings::GameRules().Selection);
    if (!decoded.Level) {
        Sim::Studio::Checked refused;
        refused.Problems.push_back({"", decoded.Error});
        return Answer(Sim::Studio::CheckJson(refused));
    }
    const std::string text = Sim::Studio::Export(*decoded.Level, Settings::BoardShapes());
    auto json = Platform::Json::Parse(Sim::Studio::CheckJson(CheckText(text.c_str(), decoded.Level->Seed)));
    (*json)["seed"] =
        decoded.Level->Seed ? Platform::Json::Value(*decoded.Level->Seed) : Platform::Json::Value();
    return Answer(Platform::Json::Write(*json));
}

// Starts measuring a level: "" when it starts, else why not.
EMSCRIPTEN_KEEPALIVE const char* tt_studio_measure_start(const char* text, const char* player, unsigned seed,
                                                         int playouts) {
    measurement.reset();
    Sim::Studio::Checked checked = CheckText(text, std::nullopt);
    if (!checked.Level) {
        return Answer(checked.Problems.empty() ? "the level cannot be played"
                                               : checked.Problems.front().Message);
    }
    std::string error;
    measurement =
        Sim::Studio::Measurement::Start(*checked.Level, player ? player : "", seed, playouts, &error);
    return Answer(measurement ? "" : error);
}

// Plays about `count` more playouts (whole chunks); the number played so far, -1 with none started.
EMSCRIPTEN_KEEPALIVE int tt_studio_measure_step(int count) {
    return measurement ? measurement->Step(count) : -1;
}

// The summary once every playout is played (Sim::Studio::Measurement::SummaryJson), else "".
EMSCRIPTEN_KEEPALIVE const char* tt_studio_measure_result() {
    if (!measurement || !measurement->Done()) {
        return Answer("");
    }
    return Answer(measurement->SummaryJson(Curve()));
}

// What `tumbletap-sim --daily DATE` prints for the date under the rules named ("blast" or "tap"; else
// the shipped ones), or "error: " and why: the game's menu has its worker make the day's level.
EMSCRIPTEN_KEEPALIVE const char* tt_studio_daily(const char* date, const char* rules) {
    const std::string named = rules ? rules : "";
    const GameRules before = Settings::GameRules();
    if (named == "blast" || named == "tap") {
        if (auto json = Platform::Resources::LoadJson(named == "blast" ? "Entities/GameRules"
                                                                       : "Entities/GameRulesTap")) {
            Settings::SetGameRules(GameRules::FromJson(*json));
        }
    }
    std::ostringstream out;
    std::ostringstream err;
    const int status = Sim::RunDaily({"--daily", date ? date : ""}, out, err);
    Settings::SetGameRules(before);
    return Answer(status == 0 ? out.str() : "error: " + err.str());
}

// N playouts of a shipped level by a player, with a seed: levels.csv of the one row (its header and
// its row) as `tumbletap-sim --level-id` writes it, or "error: " and why. The game page's
// Module.simulate asks this module's worker for it.
EMSCRIPTEN_KEEPALIVE const char* tt_studio_simulate(int levelId, const char* player, unsigned seed,
                                                    int playouts) {
    // The shipped levels, read once for the worker's life.
    static const LevelCatalog shipped = LevelConfigParser::Shipped();
    std::string error = "no levels configuration is in force";
    std::optional<Sim::SimulationResult> result;
    if (const auto& config = shipped.Config()) {
        error = "no level with id " + std::to_string(levelId);
        for (size_t row = 0; row < config->Levels.size(); ++row) {
            if (config->Levels[row]->Lvl == levelId) {
                result = Sim::SimulateLevel({config->Levels[row], static_cast<int>(row), player ? player : "",
                                             seed, playouts, config.get()},
                                            &error);
                break;
            }
        }
    }
    return Answer(result ? result->Csv : "error: " + error);
}

}  // extern "C"
