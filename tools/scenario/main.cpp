// tumbletap-scenario FILE.json (or - for standard input): plays a scenario through the board logic
// and prints one line per event. Exit status 2 when the scenario cannot be read.
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

#include "ScenarioFile.h"
#include "ScenarioRunner.h"
#include "platform/services/FileStore.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: tumbletap-scenario FILE.json (or - for standard input)\n";
        return 2;
    }
    const std::string path = argv[1];
    std::string text;
    if (path == "-") {
        text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    } else {
        std::string error;
        auto content = Platform::FileStore::ReadAll(path, &error);
        if (!content) {
            std::cerr << path << ": " << error << "\n";
            return 2;
        }
        text = std::move(*content);
    }

    std::string error;
    auto scenario = Scenario::ScenarioFile::Parse(text, &error);
    if (!scenario) {
        std::cerr << path << ": " << error << "\n";
        return 2;
    }

    // Lines go to a buffer first, so nothing is printed as if it had run when the build fails.
    std::ostringstream lines;
    Scenario::ScenarioRunner runner(lines);
    if (!runner.Build(*scenario, &error)) {
        std::cerr << path << ": " << error << "\n";
        return 2;
    }
    runner.Run(*scenario);
    std::cout << lines.str();
    return 0;
}
