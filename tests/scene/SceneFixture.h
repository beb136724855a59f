#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameScene.h"
#include "app/LaunchOptions.h"
#include "app/Launcher.h"
#include "logic/analytics/AnalyticsLog.h"
#include "logic/core/Settings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Ui.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/services/FileStore.h"
#include "platform/services/Log.h"
#include "platform/services/Resources.h"
#include "support/SceneRun.h"
#include "support/ScratchDir.h"

// The whole game scene, headless, in this process: a fresh data directory, settings and levels per
// test, the launcher's set-up, and frames driven by the test.
class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // One directory per test and process: runs of the same test elsewhere at the same time must
        // not share (and so lock) it.
        dataDir = TestSupport::ScratchDir("scene-tests") / (std::string(info->test_suite_name()) + "." +
                                                            info->name() + "." + std::to_string(::getpid()));
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        Platform::FileStore::SetDataDirectory(dataDir);
        Settings::Reset();
        analyticsEvents = ScopedSubscription(AnalyticsLog::EventLogged,
                                             [this](const std::string& name) { analytics.push_back(name); });
        backend = std::make_unique<Engine::HeadlessBackend>();
    }

    void TearDown() override {
        Engine::Reset();
        launcher->Shutdown();
        launcher.reset();
        backend.reset();
        analyticsEvents.Reset();
        Platform::Resources::ClearOverrides();
        GameScene::SetPresetBoard(nullptr);
        Settings::Reset();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }

    // A new start of the application in the same test: everything but the saved files is new.
    void Restart() {
        Engine::Reset();
        launcher->Shutdown();
        launcher = std::make_unique<Launcher>();
        backend.reset();
        Settings::Reset();
        lines.str("");
        log.Sink().Clear();
        backend = std::make_unique<Engine::HeadlessBackend>();
    }

    // Ships this levels configuration instead of the game's own.
    void UseLevels(const std::string& json) { Platform::Resources::SetOverride("LevelsConfig", json); }

    // Starts the game scene headless with a script, as `tumbletap --headless --script` would (seed 11
    // unless the arguments give one).
    void Launch(const std::string& scriptJson, std::vector<std::string> arguments = {}) {
        const auto script = dataDir / "script.json";
        ASSERT_TRUE(Platform::FileStore::WriteAtomic(script, scriptJson));
        if (std::find(arguments.begin(), arguments.end(), "--seed") == arguments.end()) {
            arguments.insert(arguments.end(), {"--seed", "11"});
        }
        arguments.insert(arguments.end(), {"--headless", "--script", script.string()});
        if (std::find(arguments.begin(), arguments.end(), "--scene") == arguments.end()) {
            arguments.insert(arguments.end(), {"--scene", "game"});
        }
        std::string error;
        auto options = LaunchOptions::Parse(arguments, &error);
        ASSERT_TRUE(options) << error;
        ASSERT_TRUE(launcher->Prepare(*options, lines, &error)) << error;
    }

    // Runs frames until the script quits the run or the time runs out.
    void RunToEnd(double maxSeconds = 120) {
        backend->RunUntil([this] { return backend->QuitRequested(); }, maxSeconds);
    }

    std::vector<std::string> Lines() const {
        std::vector<std::string> result;
        std::istringstream in(lines.str());
        for (std::string line; std::getline(in, line);) {
            result.push_back(line);
        }
        return result;
    }
    bool HasLine(const std::string& line) const {
        const auto all = Lines();
        return std::find(all.begin(), all.end(), line) != all.end();
    }
    // Every expected line appears, in this order (other lines may come between).
    ::testing::AssertionResult LinesInOrder(const std::vector<std::string>& expected) const {
        const auto all = Lines();
        auto at = all.begin();
        for (const auto& line : expected) {
            at = std::find(at, all.end(), line);
            if (at == all.end()) {
                return ::testing::AssertionFailure() << "missing, or out of order: \"" << line << "\"\n"
                                                     << lines.str();
            }
            ++at;
        }
        return ::testing::AssertionSuccess();
    }
    std::string SavedFile(const std::string& name) const {
        return Platform::FileStore::ReadAll(dataDir / name).value_or("");
    }

    std::filesystem::path dataDir;
    // This start of the game: its levels in force and its level to play next. A restart makes a new one.
    std::unique_ptr<Launcher> launcher = std::make_unique<Launcher>();
    std::ostringstream lines;
    std::vector<std::string> analytics;
    ScopedSubscription analyticsEvents;
    std::unique_ptr<Engine::HeadlessBackend> backend;
    ScopedLogCapture log;
};
