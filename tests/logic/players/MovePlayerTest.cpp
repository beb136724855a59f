#include "logic/players/MovePlayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardTokens.h"
#include "ScenarioRunner.h"
#include "logic/board/BoardCheck.h"
#include "logic/core/LevelSelector.h"
#include "logic/core/ObjectiveModel.h"
#include "logic/core/RefereeModel.h"
#include "logic/core/RunContext.h"
#include "logic/core/Settings.h"
#include "logic/levels/GameRules.h"
#include "logic/levels/LevelConfigParser.h"
#include "logic/players/LookaheadPlayer.h"
#include "logic/players/SearchPlayer.h"
#include "logic/session/LevelSession.h"
#include "support/BoardFixture.h"

namespace {

using Cells = std::vector<MovePlayer::Cell>;

class MovePlayerTest : public LogicTest {
protected:
    // The shipped levels, whose objective rows a given board's level names.
    LevelCatalog shipped;

    // A run of a given board whose objectives ask for `targets` tiles of each id in order.
    std::unique_ptr<LevelSession> OnBoard(bool blastRule, const std::vector<std::string>& rows,
                                          const char* targetRow, int tilesAmount) {
        Settings::SetGameRules(Scenario::RulesFor(blastRule));
        Scenario::UseWideClamps();
        std::string error;
        auto board = Scenario::ParseBoard(rows, &error);
        EXPECT_TRUE(board) << error;
        if (!shipped.Config()) {
            LevelConfigParser::LoadShipped(shipped);
        }
        auto entity = std::make_shared<LevelConfigEntity>();
        entity->Rows = board->Rows();
        entity->Columns = board->Columns();
        entity->TilesAmount = tilesAmount;
        entity->Moves = 10;
        entity->Pack = "Colors";
        entity->TargetType = targetRow;
        const auto level = std::make_shared<Level>(entity, shipped.Config().get());
        LevelSession::Setup setup;
        setup.Preset = std::make_shared<const MatchCore::PresetBoard>(*board);
        setup.SpawnQueue = std::vector<int>(64, 5);
        setup.Random = &Random::Game();
        auto session = std::make_unique<LevelSession>(level, Settings::GameRules(), std::move(setup));
        session->Build();
        session->StartRules();
        session->SetState(GameStates::Started);
        return session;
    }

    // A player by name; the searching ones with small budgets, so the sanitizer build stays quick.
    static std::unique_ptr<MovePlayer> Quick(const std::string& name) {
        if (name == "search") {
            return std::make_unique<SearchPlayer>(40, 6, 3);
        }
        if (name == "lookahead") {
            return std::make_unique<LookaheadPlayer>(2, 6);
        }
        return MovePlayer::Create(name);
    }

    // A shipped level played to its end by a player, with one line per move.
    static std::vector<std::string> PlayLevel(const std::string& name, bool blastRule, int levelId,
                                              std::uint32_t seed) {
        Settings::SetGameRules(Scenario::RulesFor(blastRule));
        const LevelCatalog levels = LevelConfigParser::Shipped();
        LevelSelector selector(levels);
        selector.SelectLevelById(levelId);
        Random::Seed(seed);
        LevelSession::Setup setup;
        setup.Random = &Random::Game();
        LevelSession session(selector.Chosen(), Settings::GameRules(), std::move(setup));
        session.Build();
        session.StartRules();
        session.SetState(GameStates::Started);
        auto player = Quick(name);
        std::vector<std::string> lines;
        while (!session.IsOver() && session.Moves() > 0) {
            const Cells move = player->NextMove(session);
            if (move.empty()) {
                break;
            }
            const int before = session.Moves();
            std::string line = std::to_string(before);
            for (const auto& [row, column] : move) {
                line += " " + std::to_string(row) + "," + std::to_string(column);
                session.Tap(row, column);
            }
            // Every move a player makes is legal: it spends exactly one move.
            EXPECT_EQ(session.Moves(), before - 1) << name << " " << line;
            lines.push_back(line);
            session.Settle();
            // The board stays sound, its cells' codes in step with the tiles the move made, fired
            // and combined.
            EXPECT_EQ(MatchCore::BoardCheck::AfterMove(
                          session.Model(), session.Moves(),
                          blastRule ? SelectionType::BlastTap : SelectionType::TapOnTiles, true),
                      std::vector<std::string>{})
                << name << " level " << levelId << " " << line;
        }
        session.RunOut();
        lines.push_back("outcome " + std::to_string(static_cast<int>(session.Result())) + " score " +
                        std::to_string(session.Score()));
        return lines;
    }
};

TEST_F(MovePlayerTest, EveryPlayerPlaysALevelToItsEndWithLegalMovesAndReplaysItsSeed) {
    for (const std::string& name : MovePlayer::Names()) {
        for (const bool blastRule : {true, false}) {
            const auto first = PlayLevel(name, blastRule, 1, 77);
            const auto again = PlayLevel(name, blastRule, 1, 77);
            EXPECT_EQ(first, again) << name << (blastRule ? " blast" : " tap");
            ASSERT_GE(first.size(), 2u) << name;
            EXPECT_NE(first.back().rfind("outcome 0", 0), 0u) << name << ": the level ended";
        }
    }
    for (const std::string& name : MovePlayer::Names()) {
        EXPECT_EQ(MovePlayer::Create(name)->Name(), name);
    }
    EXPECT_EQ(MovePlayer::Create("greedy"), nullptr);
}

TEST_F(MovePlayerTest, LargestTakesTheBiggestGroupsCentreElseAPlainSuperElement) {
    auto session = OnBoard(true, {"0 0 0 1", "2 2 3 1", "2 2 3 1"}, "", 4);
    // The square of 2s (four) beats the column of 1s (three) and the row of 0s (three).
    EXPECT_EQ(MovePlayer::Create("largest")->NextMove(*session), (Cells{{1, 1}}));
    session = OnBoard(true, {"0 1 2", "3 4V 5", "1 0 2"}, "", 6);
    EXPECT_EQ(MovePlayer::Create("largest")->NextMove(*session), (Cells{{1, 1}}));
    // Under the tap rule: the first three tiles of the id an open objective needs most.
    session = OnBoard(false, {"0 0 0 0", "1 1 1 2"}, "Two01x10", 3);
    EXPECT_EQ(MovePlayer::Create("largest")->NextMove(*session), (Cells{{0, 0}, {0, 1}, {0, 2}}));
}

TEST_F(MovePlayerTest, ObjectiveCountsWhatAMoveTakesOfTheTilesStillNeeded) {
    // Objective row "Two13x10": ten tiles of ids 1 and 3. A pair of 1s beats four 0s.
    auto session = OnBoard(true, {"0 0 0 0", "1 1 2 4", "5 4 5 4"}, "Two13x10", 6);
    EXPECT_EQ(MovePlayer::Create("objective")->NextMove(*session), (Cells{{1, 0}}));
    // A rocket in a row of needed tiles takes them all, more than the pair: its blast counts.
    session = OnBoard(true, {"1 3 1 3 1H 3", "0 0 2 4 5 2", "4 5 4 5 1 1"}, "Two13x10", 6);
    EXPECT_EQ(MovePlayer::Create("objective")->NextMove(*session), (Cells{{0, 4}}));
    EXPECT_EQ(MovePlayer::Create("largest")->NextMove(*session), (Cells{{1, 0}}));
    // Equal takes of needed tiles go to the larger group.
    session = OnBoard(true, {"1 1 0 0 0", "2 4 5 2 4"}, "", 6);  // ten of every id are needed
    EXPECT_EQ(MovePlayer::Create("objective")->NextMove(*session), (Cells{{0, 3}}));
}

TEST_F(MovePlayerTest, PlayersFollowTheTutorialAndLookAheadsLeaveThePlayedRunAsItWas) {
    auto session = OnBoard(true, {"0 0 1 1 2", "2 3 3 4 4", "0 1 2 3 4"}, "", 5);
    for (const std::string& name : MovePlayer::Names()) {
        auto player = Quick(name);
        const SessionSnapshot before = session->Snapshot();
        const std::string board = Scenario::BoardLine(session->Model());
        EXPECT_FALSE(player->NextMove(*session).empty()) << name;
        if (name != "random") {  // the random player draws from the run's source: that is its choice
            EXPECT_EQ(session->Snapshot().RandomState, before.RandomState) << name;
        }
        EXPECT_EQ(Scenario::BoardLine(session->Model()), board) << name;
        EXPECT_EQ(session->Moves(), before.Moves) << name;

        session->SetState(GameStates::Tutorial);
        session->Context().Gate.isActive = true;
        session->Context().Gate.tile = nullptr;
        EXPECT_TRUE(player->NextMove(*session).empty()) << name << ": no tile shown yet";
        session->Context().Gate.tile = session->Model().Tiles(1, 3);
        EXPECT_EQ(player->NextMove(*session), (Cells{{1, 3}})) << name;
        session->Context().Gate.Clear();
        session->SetState(GameStates::Started);
    }

    // Nothing left to collect, the win check still to come: every player answers at once.
    session = OnBoard(true, {"0 0 1 1 2", "2 3 3 4 4", "0 1 2 3 4"}, "Two13x10", 5);
    for (const auto& objective : *session->Objectives().TargetModels) {
        objective->SetCurrentAmount(objective->TargetAmount);
    }
    ASSERT_EQ(session->RemainingTarget(), 0);
    for (const std::string& name : MovePlayer::Names()) {
        EXPECT_FALSE(MovePlayer::Create(name)->NextMove(*session).empty()) << name;
    }
}

}  // namespace
