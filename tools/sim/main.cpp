// tumbletap-sim: plays levels many times with a move player and says how hard they are. See
// Usage() (tumbletap-sim --help) and docs/levels.md.
#include <iostream>
#include <string>
#include <vector>

#include "DailyCheck.h"
#include "SimOptions.h"
#include "Simulator.h"
#include "platform/services/FileStore.h"

int main(int argc, char** argv) {
    // Past a file-size limit a report fails (and says so) instead of ending the tool.
    Platform::FileStore::IgnoreFileSizeSignal();
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (!arguments.empty() && arguments.front() == "--daily") {
        return Sim::RunDaily(arguments, std::cout, std::cerr);
    }
    std::string error;
    const auto options = Sim::ParseOptions(arguments, &error);
    if (!options) {
        std::cerr << "tumbletap-sim: " << error << "\n\n" << Sim::Usage();
        return Sim::ExitBadInput;
    }
    if (options->Help) {
        std::cout << Sim::Usage();
        return Sim::ExitDone;
    }
    return Sim::RunSimulator(*options, std::cout, std::cerr);
}
