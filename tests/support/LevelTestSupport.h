#pragma once

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "logic/core/Settings.h"
#include "logic/levels/LevelCatalog.h"
#include "logic/levels/LevelConfigParser.h"
#include "platform/services/FileStore.h"
#include "platform/services/Log.h"
#include "platform/services/Random.h"
#include "platform/services/Resources.h"
#include "support/JsonCorpus.h"

namespace TestSupport {

// A fresh directory below the system's temporary directory, removed again at the end.
class TempDirectory {
public:
    TempDirectory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tumbletap-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) {
            path = pattern;
        }
    }
    ~TempDirectory() {
        std::error_code ec;
        if (!path.empty()) {
            std::filesystem::remove_all(path, ec);
        }
    }
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const std::filesystem::path& Path() const { return path; }

private:
    std::filesystem::path path;
};

// Every test program keeps its saves away from the user's data directory from the first moment on.
inline TempDirectory& ProcessDataDirectory() {
    static TempDirectory directory;
    return directory;
}
inline const bool dataDirectoryIsolated = [] {
    Platform::FileStore::SetDataDirectory(ProcessDataDirectory().Path());
    return true;
}();

// One test's world: its own data directory, its own levels (none in force at first), a fresh
// Settings, no resource overrides, a fixed random seed, and captured log lines.
class IsolatedGame {
public:
    IsolatedGame() {
        Platform::FileStore::SetDataDirectory(data.Path());
        Reset();
    }
    ~IsolatedGame() {
        Reset();
        Platform::FileStore::SetDataDirectory(ProcessDataDirectory().Path());
    }
    IsolatedGame(const IsolatedGame&) = delete;
    IsolatedGame& operator=(const IsolatedGame&) = delete;

    const std::filesystem::path& DataDirectory() const { return data.Path(); }
    Platform::CapturingLogSink& LogLines() { return capture.Sink(); }

    // The test's levels configuration in force.
    LevelCatalog levels;

    bool Logged(Platform::LogLevel level) const {
        for (const auto& line : capture.Sink().Lines()) {
            if (line.Level == level) {
                return true;
            }
        }
        return false;
    }

private:
    static void Reset() {
        Settings::Reset();
        Platform::Resources::ClearOverrides();
        Random::Seed(12345);
    }

    TempDirectory data;
    mutable ScopedLogCapture capture;
};

inline std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A levels.csv without its last column (playouts a second: a measure of time, not a result).
inline std::string WithoutSpeed(const std::string& csv) {
    std::istringstream lines(csv);
    std::string line;
    std::string kept;
    while (std::getline(lines, line)) {
        kept += line.substr(0, line.rfind(',')) + "\n";
    }
    return kept;
}

}  // namespace TestSupport
