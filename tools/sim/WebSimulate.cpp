// The page's way to simulate a level: N playouts of a level of the configuration in force by a
// player, with a seed, on the page's own thread beside the game (Module.simulate, simulate.js).
// The numbers are those tumbletap-sim gives for the same level, player, rules and seed.
#include <emscripten/emscripten.h>

#include <string>
#include <vector>

#include "WebSimulate.h"

#include "LevelSimulation.h"
#include "logic/levels/LevelCatalog.h"
#include "logic/levels/LevelConfig.h"

namespace {

// The page's one game owns it; an exported entry point has no other way to reach it.
const LevelCatalog* pageLevels = nullptr;

}  // namespace

void Sim::SimulateFrom(const LevelCatalog& levels) {
    pageLevels = &levels;
}

extern "C" {

// levels.csv of the one row (its header and its row), or "error: " and why. The text stays valid
// until the next call.
EMSCRIPTEN_KEEPALIVE const char* tt_simulate(int levelId, const char* player, unsigned seed, int playouts) {
    static std::string answer;
    std::string error = "no levels configuration is in force";
    std::optional<Sim::SimulationResult> result;
    if (const LevelConfig* config = pageLevels ? pageLevels->Config().get() : nullptr) {
        error = "no level with id " + std::to_string(levelId);
        for (size_t row = 0; row < config->Levels.size(); ++row) {
            if (config->Levels[row]->Lvl == levelId) {
                result = Sim::SimulateLevel({config->Levels[row], static_cast<int>(row), player ? player : "",
                                             seed, playouts, config},
                                            &error);
                break;
            }
        }
    }
    answer = result ? result->Csv : "error: " + error;
    return answer.c_str();
}

}  // extern "C"
