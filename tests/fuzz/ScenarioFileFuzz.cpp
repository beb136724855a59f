// Scenario files as QA and level designers write them: read, and when they are a scenario of a
// reasonable length, played through the board logic with the board checked at the end.
#include "FuzzSupport.h"
#include "logic/levels/LevelConfigParser.h"

namespace {

// Longer scenarios only take longer; they find nothing more.
constexpr size_t MaxSteps = 64;
constexpr double MaxWaitSeconds = 30;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::Setup();
    static const std::shared_ptr<const LevelConfig> shipped = LevelConfigParser::Shipped().Config();
    std::string error;
    auto scenario =
        Scenario::ScenarioFile::Parse(std::string_view(reinterpret_cast<const char*>(data), size), &error);
    if (!scenario) {
        if (error.empty()) {
            Fuzz::Fail("a refused scenario without a reason");
        }
        return 0;
    }
    double waits = 0;
    for (const auto& step : scenario->Steps) {
        waits += step.Kind == Scenario::Step::Kind::Wait ? step.Seconds : 0;
    }
    if (scenario->Steps.size() > MaxSteps || waits > MaxWaitSeconds) {
        return 0;
    }
    Settings::Reset();
    Scenario::ScenarioRunner runner(Fuzz::NullStream(), shipped);
    if (runner.Build(*scenario, &error)) {
        runner.Run(*scenario);
        runner.Wait(2.0);
        // A given board may hold empty cells that stay empty, and no move: only where tiles lie counts.
        const SelectionType rule = scenario->BlastRule ? SelectionType::BlastTap : SelectionType::TapOnTiles;
        const auto faults = MatchCore::BoardCheck::AfterMove(*runner.Flow().Model(), 0, rule, false);
        if (!faults.empty()) {
            Fuzz::Fail("after the scenario: " + faults.front());
        }
    }
    Settings::Reset();
    return 0;
}
