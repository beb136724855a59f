#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "BoardTokens.h"
#include "ScenarioRunner.h"
#include "logic/board/GridModel.h"
#include "logic/board/super/SuperElementFactory.h"
#include "logic/core/GameInfo.h"
#include "logic/core/RunContext.h"
#include "logic/core/Settings.h"
#include "platform/services/Clock.h"
#include "platform/services/Log.h"
#include "platform/services/Random.h"

// A run context of its own (on the thread's game clock and game random source, played by the game
// rules the test puts in Settings; the level is the test's to set), a fresh clock and seed for every
// test, and the log captured.
class LogicTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::GameClock().Reset();
        Random::Seed(12345);
        run.Rules = &Settings::GameRules();
        run.UseTime(&Platform::GameClock(), &Random::Game());
    }

    RunContext run;
    ScopedLogCapture log;
};

// A bare model from cell tokens: environments and tiles, no logic attached.
inline std::unique_ptr<MatchCore::GridModel> ModelFromTokens(const std::vector<std::string>& rows) {
    std::string error;
    auto board = Scenario::ParseBoard(rows, &error);
    EXPECT_TRUE(board) << error;
    auto model = std::make_unique<MatchCore::GridModel>(board->Rows(), board->Columns());
    for (int r = 0; r < board->Rows(); ++r) {
        for (int c = 0; c < board->Columns(); ++c) {
            const auto& cell = board->Cells[static_cast<size_t>(r)][static_cast<size_t>(c)];
            model->SetEnvironment(r, c,
                                  MatchCore::EnvironmentGenerator::CreateEnvironmentCell(cell.Code, r, c));
            if (cell.TileId >= 0 && cell.Code != 1) {
                auto tile = std::make_shared<MatchCore::Tile>(cell.TileId, r, c);
                if (cell.SuperType) {
                    tile->SetSuperElement(SuperElements::MakeSuperElement(
                        static_cast<SuperElements::SuperElementType>(cell.SuperType), model.get()));
                }
                model->SetTile(r, c, tile);
            }
        }
    }
    return model;
}

// The whole board logic on a given board, driven like the scenario runner drives it.
class PlayTest : public LogicTest {
protected:
    void Play(const std::vector<std::string>& rows, bool blastRule = true, std::vector<int> spawn = {},
              int moves = 50, int tilesAmount = 6) {
        Scenario::ScenarioFile scenario;
        scenario.BlastRule = blastRule;
        scenario.Seed = 99;
        scenario.Spawn = std::move(spawn);
        scenario.Moves = moves;
        scenario.TilesAmount = tilesAmount;
        std::string error;
        scenario.Board = Scenario::ParseBoard(rows, &error);
        ASSERT_TRUE(scenario.Board) << error;
        runner = std::make_unique<Scenario::ScenarioRunner>(lines);
        ASSERT_TRUE(runner->Build(scenario, &error)) << error;
        lines.str("");
    }

    std::string Board() { return Scenario::BoardLine(*runner->Flow().Model()); }
    // The context of the run being played.
    RunContext& Played() { return runner->Session().Context(); }
    // The event lines printed since the last call.
    std::vector<std::string> TakeLines() {
        std::vector<std::string> result;
        std::istringstream in(lines.str());
        for (std::string line; std::getline(in, line);) {
            result.push_back(line);
        }
        lines.str("");
        return result;
    }

    std::ostringstream lines;
    std::unique_ptr<Scenario::ScenarioRunner> runner;
};
