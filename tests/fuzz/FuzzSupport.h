#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "ScenarioRunner.h"
#include "logic/board/BoardCheck.h"
#include "logic/board/GridModel.h"
#include "logic/board/MatchFinder.h"
#include "logic/core/Settings.h"
#include "logic/levels/GameRules.h"
#include "platform/services/FileStore.h"
#include "platform/services/Log.h"

// What the fuzz targets share: a quiet log, a data directory of their own, and a level played out
// move by move with the board checks after every move. A fault aborts, so libFuzzer keeps the input.
namespace Fuzz {

// Swallows the event lines of the scenario runner.
class NullBuffer : public std::streambuf {
protected:
    int overflow(int c) override { return c; }
    std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
};

inline std::ostream& NullStream() {
    static NullBuffer buffer;
    static std::ostream stream(&buffer);
    return stream;
}

// Log lines are dropped: a fuzz run writes millions of them.
class NullSink : public Platform::LogSink {
public:
    void Write(Platform::LogLevel, std::string_view) override {}
};

[[noreturn]] inline void Fail(const std::string& what) {
    std::fprintf(stderr, "fuzz target fault: %s\n", what.c_str());
    std::abort();
}

// Once per process: the quiet log and a fresh data directory of its own.
inline const std::filesystem::path& Setup() {
    static const std::filesystem::path data = [] {
        Log::SetSink(std::make_shared<NullSink>());
        // Memory-backed where there is one: every save syncs to disk, which would dominate the run.
        std::error_code ec;
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        std::string pattern = (base / "tumbletap-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            Fail("no temporary directory");
        }
        Platform::FileStore::SetDataDirectory(pattern);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(Platform::FileStore::DataDirectory(), ignored);
        });
        return std::filesystem::path(pattern);
    }();
    return data;
}

inline void CheckBoard(const LevelSession& session, SelectionType rule, bool settled, const char* when) {
    const MatchCore::GridModel& model = session.Model();
    const int moves = session.Moves();
    const auto faults = MatchCore::BoardCheck::AfterMove(model, moves, rule, settled);
    if (!faults.empty()) {
        std::string text = std::string(when) + ":";
        for (const auto& fault : faults) {
            text += " " + fault + ";";
        }
        Fail(text);
    }
}

// Builds the level of `scenario` and plays it out (at most `maxMoves` moves), checking the board after
// every move, its objective and spawn rows named in `levels` (null: the shipped levels). False when the
// level cannot be built.
inline bool PlayLevel(const Scenario::ScenarioFile& scenario, int maxMoves,
                      std::shared_ptr<const LevelConfig> levels = nullptr) {
    Scenario::ScenarioRunner runner(NullStream(), std::move(levels));
    std::string error;
    if (!runner.Build(scenario, &error)) {
        return false;
    }
    const SelectionType rule = scenario.BlastRule ? SelectionType::BlastTap : SelectionType::TapOnTiles;
    const LevelSession& session = runner.Session();
    const MatchCore::GridModel& model = session.Model();
    CheckBoard(session, rule, true, "the first board");
    // A won level plays its finale with the moves left: no more moves after the win.
    for (int move = 0;
         move < maxMoves && session.Moves() > 0 && runner.Session().Result() != LevelSession::Outcome::Won;
         ++move) {
        const auto taps = MatchCore::BoardCheck::FirstLegalMove(model, rule);
        if (taps.empty()) {
            Fail("no move found on a board the checks passed");
        }
        const int before = session.Moves();
        for (const auto& [row, column] : taps) {
            runner.Tap(row, column);
        }
        CheckBoard(session, rule, false, "right after a tap");
        runner.Wait(2.0);  // both after-match stages, the refill and any shuffle
        // The winning move's finale may have begun counting the moves left down.
        if (runner.Session().Result() != LevelSession::Outcome::Won && session.Moves() != before - 1) {
            Fail("a move did not take exactly one move");
        }
        CheckBoard(session, rule, true, "after a move");
    }
    return true;
}

}  // namespace Fuzz
