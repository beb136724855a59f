// Launcher scripts (--script FILE): read into steps or refused with a reason; every step read carries
// values the script player can use.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/GameScript.h"

namespace {

// Prints the reason before aborting, because nothing after std::abort runs. Callers rely on
// [[noreturn]]: the code after a failed check may assume that the check held.
[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "fuzz target fault: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    auto script = GameScript::Parse(std::string_view(reinterpret_cast<const char*>(data), size), &error);
    // A refusal is an ordinary outcome and ends the run with 0. Only a refusal that leaves `error`
    // empty counts as a fault.
    if (!script) {
        if (error.empty()) {
            Fail("a refused script without a reason");
        }
        return 0;
    }
    for (const ScriptStep& step : script->Steps) {
        switch (step.Kind) {
            case ScriptStep::Kind::Wait:
                // Both tests are needed: NaN < 0 is false, so the sign test alone would let NaN
                // through, and positive infinity too. A wait of 0 is accepted.
                if (!std::isfinite(step.Seconds) || step.Seconds < 0) {
                    Fail("a wait that never ends or goes back in time");
                }
                break;
            case ScriptStep::Kind::Tap:
                if (!std::isfinite(step.X) || !std::isfinite(step.Y)) {
                    Fail("a tap at no point");
                }
                break;
            case ScriptStep::Kind::AutoTap:
                // Zero moves is accepted; only a count below zero is a fault.
                if (step.Count < 0) {
                    Fail("a negative number of moves");
                }
                break;
            case ScriptStep::Kind::Key:
            case ScriptStep::Kind::Button:
            case ScriptStep::Kind::Screenshot:
                if (step.Text.empty()) {
                    Fail("a step without its name");
                }
                break;
            // Nothing is asserted about the values of these two kinds.
            case ScriptStep::Kind::TapCell:
            case ScriptStep::Kind::Quit:
                break;
        }
    }
    return 0;
}
