#include <gtest/gtest.h>

#include "BoardTokens.h"
#include "DailyCheck.h"
#include "SceneFixture.h"
#include "app/DailyChallenge.h"
#include "app/GuestLevel.h"
#include "game/screens/InfoView.h"
#include "game/screens/WinPanel.h"
#include "logic/core/RunContext.h"
#include "logic/levels/Level.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Label.h"
#include "platform/engine/Time.h"
#include "platform/services/TaskRunner.h"

namespace {

// Four plain levels in force; the player has won two of them.
std::string FourLevels() {
    std::string rows;
    for (int i = 1; i <= 4; ++i) {
        rows += std::string(i > 1 ? "," : "") + R"({"Lvl": )" + std::to_string(i) +
                R"(, "Pack": "Colors", "Rows": 6, "Columns": 6, "GridShape": 0, "TilesAmount": 3, "Moves": 30,
                    "TargetType": "Tiny", "SpawnDistribution": "Even"})";
    }
    return R"({"Levels": [)" + rows + R"(],
        "Targets": [{"Name": "Tiny", "Tile01": 4, "Tile02": 0, "Tile03": 0, "Tile04": 0, "Tile05": 0, "Tile06": 0}],
        "TileDistribution": [{"Name": "Even", "Tile01": 10, "Tile02": 10, "Tile03": 10, "Tile04": 10,
                              "Tile05": 10, "Tile06": 10}]})";
}

constexpr const char* Progress = R"({"Level": 2, "LostLevel": -10, "Coins": 100, "MaxScore": 0, "Stars": 4})";

// A 7 x 6 level of its own (id 900, a glass cell in each corner): easy to win with `moves` 30, lost
// in its 5 moves with 5 (the fewest a level may have).
std::string LinkOf(std::int32_t moves, std::optional<std::uint32_t> seed) {
    LevelConfigEntity row;
    row.Lvl = 900;
    row.Pack = "Food";
    row.Rows = 7;
    row.Columns = 6;
    row.TilesAmount = 4;
    row.Moves = moves;
    AllTilesData targets(0);
    targets.Tile02 = moves > 5 ? 5 : 40;
    AllTilesData spawn(0);
    spawn.Tile01 = spawn.Tile02 = spawn.Tile03 = spawn.Tile04 = 10;
    BoardShape shape;
    shape.rows = 7;
    shape.columns = 6;
    shape.LevelGenerationShape.assign(7, std::vector<std::int32_t>(6, 0));
    shape.LevelGenerationShape[0][0] = shape.LevelGenerationShape[0][5] = 2;
    shape.LevelGenerationShape[6][0] = shape.LevelGenerationShape[6][5] = 2;
    return LevelLink::Encode(row, targets, spawn, shape, seed);
}

class GuestLevelTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        UseLevels(FourLevels());
        ASSERT_TRUE(Platform::FileStore::WriteAtomic(dataDir / "PlayerData", Progress));
    }
    void TearDown() override {
        DailyChallenge::SetToday(std::nullopt);
        SceneTest::TearDown();
    }

    // The menu, then the script's steps; more launch arguments after.
    void OpenMenu(const std::string& steps, std::vector<std::string> arguments = {}) {
        arguments.insert(arguments.end(), {"--scene", "menu"});
        Launch("[" + steps + R"(, {"quit": true}])", arguments);
        RunToEnd();
    }
    // The board as it stands now.
    static std::string Board() {
        const auto* model = SceneRun().Container.Model;
        return model ? Scenario::BoardLine(*model) : std::string();
    }
    // What the log said after `prefix`, on its last line that starts with it.
    std::string Logged(const std::string& prefix) {
        std::string found;
        for (const auto& line : log.Sink().Lines()) {
            if (line.Text.rfind(prefix, 0) == 0) {
                found = line.Text.substr(prefix.size());
            }
        }
        return found;
    }
    // The player's own levels are back in force, and the level chosen is theirs (none yet in the
    // menu, which chooses at Play).
    void ExpectThePlayersLevelsBack() const {
        ASSERT_TRUE(launcher->Levels().Config());
        EXPECT_EQ(launcher->Levels().Config()->Levels.size(), 4u);
        EXPECT_TRUE(!launcher->NextLevel().Chosen() || launcher->NextLevel().Chosen()->Id() <= 4);
        EXPECT_FALSE(GuestLevel::Active());
    }
    static Engine::GameObject* MenuObject(const std::string& path) {
        for (Engine::GameObject* root : Engine::LoadedRootObjects()) {
            if (root->Name() == "Menu") {
                return root->Find(path);
            }
        }
        return nullptr;
    }
    static std::string Text(const std::string& path) {
        Engine::GameObject* object = MenuObject(path);
        const auto* label = object ? object->GetComponent<Engine::Label>() : nullptr;
        return label ? label->Text() : "(none)";
    }
};

const char* const ToTheLevel = R"({"wait": 1}, {"wait": 1.5}, {"button": "Start"})";

TEST_F(GuestLevelTest, ALinkedLevelLeavesTheProgressAloneAndEveryWayOutGoesBackToTheMenu) {
    struct Case {
        const char* name;
        std::int32_t moves;
        const char* ending;  // script steps after the level started
        const char* panel;   // the popup that opened
    };
    const Case cases[] = {
        {"won, then Next", 30, R"({"autoTap": 30}, {"wait": 3}, {"button": "Next"})", "popup Win"},
        {"won, then Home", 30, R"({"autoTap": 30}, {"wait": 3}, {"button": "Home"})", "popup Win"},
        {"lost, then Home", 5, R"({"autoTap": 5}, {"wait": 4}, {"button": "Home"})", "popup Lose"},
        {"paused, then Home", 30, R"({"wait": 0.5}, {"key": "Escape"}, {"wait": 0.5}, {"button": "Home"})",
         "popup Pause"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Restart();
        analytics.clear();
        OpenMenu(std::string(ToTheLevel) + ", " + test.ending + R"(, {"wait": 1})",
                 {"--link", LinkOf(test.moves, std::nullopt)});
        EXPECT_TRUE(LinesInOrder({"scene 1", "scene 2", test.panel, "scene 1"}));
        EXPECT_EQ(SavedFile("PlayerData"), Progress);
        EXPECT_TRUE(analytics.empty());
        ExpectThePlayersLevelsBack();
    }
}

TEST_F(GuestLevelTest, AChallengeLinkGivesEveryoneTheBoardThatWasPlayed) {
    // A shared level without a seed: a board of its own; its challenge carries the seed it came from.
    OpenMenu(std::string(ToTheLevel) + R"(, {"wait": 0.5})",
             {"--link", LinkOf(5, std::nullopt), "--seed", "3"});
    const std::string board = Board();
    ASSERT_FALSE(board.empty());
    const std::string challenge = GuestLevel::ChallengeLink();
    EXPECT_EQ(challenge, LinkOf(5, GuestLevel::PlayedSeed()));

    // The friend, on another start with another seed of their own: the same board.
    Restart();
    OpenMenu(std::string(ToTheLevel) + R"(, {"wait": 0.5})", {"--link", challenge, "--seed", "11"});
    EXPECT_EQ(Board(), board);
    // After a loss the panel offers the same challenge, and a retry plays the same board again.
    Restart();
    OpenMenu(std::string(ToTheLevel) + R"(, {"autoTap": 5}, {"wait": 4}, {"button": "Challenge"},
                                          {"button": "Restart"}, {"wait": 2})",
             {"--link", challenge, "--seed", "12"});
    EXPECT_TRUE(LinesInOrder({"scene 2", "popup Lose", "scene 2"}));
    EXPECT_EQ(Logged("Challenge a friend with this link (tumbletap --link TEXT plays it): "), challenge);
    EXPECT_EQ(Board(), board);
    // The same level without the seed gets another board.
    Restart();
    OpenMenu(std::string(ToTheLevel) + R"(, {"wait": 0.5})",
             {"--link", LinkOf(5, std::nullopt), "--seed", "11"});
    EXPECT_NE(Board(), board);
    EXPECT_EQ(SavedFile("PlayerData"), Progress);
}

TEST_F(GuestLevelTest, ADamagedLinkSaysWhyAndOpensTheMenu) {
    const std::string good = LinkOf(30, 5u);
    struct Case {
        std::string link;
        std::string reason;
    };
    const Case cases[] = {
        {good.substr(0, good.size() / 2), "the link is cut short"},
        {"AQ*" + good.substr(3), "the link has a character it cannot hold at position 2"},
        {good + "AAAA", "the link has bytes past its level"},
        {std::string(600, 'A'), "the link is 600 characters long, more than the 512 a level needs"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.reason);
        Restart();
        log.Sink().Clear();
        OpenMenu(R"({"wait": 1})", {"--link", test.link});
        EXPECT_FALSE(HasLine("scene 2"));
        EXPECT_TRUE(log.Sink().Contains(Platform::LogLevel::Warning,
                                        "The level link cannot be played: " + test.reason));
        Engine::GameObject* notice = MenuObject("LinkNotice");
        ASSERT_TRUE(notice);
        EXPECT_TRUE(notice->ActiveSelf());
        std::string shown;
        for (size_t i = 0; i < notice->ChildCount(); ++i) {
            const auto* label = notice->Child(i)->GetComponent<Engine::Label>();
            shown += label && !label->Text().empty() ? (shown.empty() ? "" : " ") + label->Text() : "";
        }
        EXPECT_EQ(shown, "This level link cannot be played: " + test.reason);
        EXPECT_EQ(SavedFile("PlayerData"), Progress);
        ExpectThePlayersLevelsBack();
    }
}

TEST_F(GuestLevelTest, ALinkFromTheStudioComesBackToTheMenuOnTheDesktop) {
    OpenMenu(
        std::string(ToTheLevel) + R"(, {"wait": 0.5}, {"key": "Escape"}, {"wait": 0.5}, {"button": "Home"},
                                          {"wait": 1})",
        {"--link", LinkOf(30, 5u), "--from-studio"});
    EXPECT_TRUE(LinesInOrder({"scene 2", "popup Pause", "scene 1"}));
    EXPECT_TRUE(log.Sink().Contains(Platform::LogLevel::Info,
                                    "The level studio is in the page; the menu opens instead"));
    ExpectThePlayersLevelsBack();
}

TEST_F(GuestLevelTest, TheDailyChallengeIsMadeOnceADayAndKeepsTheDaysBest) {
    DailyChallenge::SetToday("2027-01-05");
    const char* made = "The daily challenge of 2027-01-05 is made";
    auto count = [this](const std::string& text) {
        size_t n = 0;
        for (const auto& line : log.Sink().Lines()) {
            n += line.Text.rfind(text, 0) == 0 ? 1u : 0u;
        }
        return n;
    };
    // The first play of the day makes the level and keeps it; the objective player wins it.
    OpenMenu(
        R"({"wait": 1}, {"button": "Daily"}, {"wait": 1}, {"wait": 1.5}, {"button": "Start"}, {"autoTap": 60},
                {"wait": 4})",
        {"--player", "objective"});
    EXPECT_EQ(count(made), 1u);
    ASSERT_TRUE(HasLine("popup Win")) << lines.str();
    const WinPanel* panel = Engine::FindObjectOfType<WinPanel>();
    ASSERT_TRUE(panel);
    const int stars = panel->EarnedStars();
    const int score = panel->FinalScore();
    // The screens call it the daily challenge, not by its id (the date as a number).
    EXPECT_EQ(panel->level->Text(), "DAILY");
    EXPECT_EQ(Engine::FindObjectOfType<InfoView>()->levelText->Text(), "DAILY");
    EXPECT_EQ(GuestLevel::DailyDate(), "2027-01-05");
    const auto daily = Settings::Player().Daily();
    ASSERT_TRUE(daily);
    EXPECT_EQ(daily->Date, "2027-01-05");
    EXPECT_EQ(daily->Stars, stars);
    EXPECT_EQ(daily->Score, score);
    // Only the day's record changed in the progress.
    const std::string saved = SavedFile("PlayerData");
    EXPECT_NE(saved.find(R"("Level": 2,)"), std::string::npos) << saved;
    EXPECT_NE(saved.find(R"("Daily": {)"), std::string::npos) << saved;
    EXPECT_TRUE(analytics.empty());

    // Later that day: the menu shows the best; the kept level plays without being made again, and a
    // loss leaves the best as it was.
    Restart();
    log.Sink().Clear();
    OpenMenu(
        R"({"wait": 1}, {"button": "Daily"}, {"wait": 1}, {"wait": 1.5}, {"button": "Start"}, {"autoTap": 2},
                {"key": "Escape"}, {"wait": 0.5}, {"button": "Home"}, {"wait": 1})");
    EXPECT_EQ(count(made), 0u);
    EXPECT_TRUE(LinesInOrder({"scene 1", "scene 2", "popup Pause", "scene 1"}));
    EXPECT_EQ(Text("Daily/DailyBest"), "Best today: " + std::to_string(stars) +
                                           (stars == 1 ? " star, " : " stars, ") + std::to_string(score));
    EXPECT_EQ(Settings::Player().Daily(), daily);
    ExpectThePlayersLevelsBack();

    // The next day has a level of its own, not played yet.
    DailyChallenge::SetToday("2027-01-06");
    Restart();
    OpenMenu(R"({"wait": 1})");
    EXPECT_EQ(Text("Daily/DailyBest"), "A new level every day");
}

TEST_F(GuestLevelTest, TheDailyIsMadeWhileTheMenuGoesOnAndIsTheLevelTheCheckMakes) {
    const std::string date = "2027-01-07";
    DailyChallenge::SetToday(date);
    const Sim::DailyResult expected = Sim::MakeDaily(date);
    ASSERT_TRUE(expected.Level) << expected.Error;
    const LinkedLevel& made = *expected.Level;
    const std::string link = LevelLink::Encode(made.Row(), made.Config.Targets.front(),
                                               made.Config.TileDistribution.front(), made.Shape, made.Seed);
    // Stepped, as in the page's frames (one playout a frame here), and on a worker thread, as on the
    // desktop.
    for (const auto mode : {Platform::TaskRunner::Mode::Stepped, Platform::TaskRunner::Mode::Threaded}) {
        SCOPED_TRACE(mode == Platform::TaskRunner::Mode::Stepped ? "stepped" : "threaded");
        Restart();
        ASSERT_TRUE(Platform::FileStore::WriteAtomic(dataDir / "PlayerData", Progress));
        Platform::TaskRunner runner(mode);
        runner.StepBudgetSeconds = 0;
        struct Installed {
            explicit Installed(Platform::TaskRunner* runner) {
                Platform::TaskRunner::Install(runner);
                DailyChallenge::MakeOn(runner);
            }
            ~Installed() {
                DailyChallenge::MakeOn(nullptr);
                Platform::TaskRunner::Install(nullptr);
            }
        } installed(&runner);
        Launch(R"([{"wait": 1}, {"button": "Daily"}, {"wait": 3600}, {"quit": true}])", {"--scene", "menu"});
        ASSERT_TRUE(
            backend->RunUntil([] { return Text("Daily/DailyCaption") == "Making today's level"; }, 5));
        const auto tapped = Engine::Time::FrameCount();
        bool saysSo = true;
        auto kept = [&] {
            const auto& daily = Settings::Player().Daily();
            if (daily && daily->Date == date) {
                return true;
            }
            saysSo = saysSo && Text("Daily/DailyCaption") == "Making today's level";
            return false;
        };
        ASSERT_TRUE(backend->RunUntil(kept, 3600));
        EXPECT_TRUE(saysSo);
        EXPECT_EQ(Settings::Player().Daily()->Link, link);
        if (mode == Platform::TaskRunner::Mode::Stepped) {
            // The menu drew a frame for every playout of the check, not one long frame for all.
            EXPECT_GE(Engine::Time::FrameCount() - tapped, Sim::DailyBand{}.Playouts);
        }
        // The level made is the one played.
        ASSERT_TRUE(backend->RunUntil([] { return GuestLevel::Active(); }, 5));
        EXPECT_EQ(GuestLevel::ChallengeLink(), link);
    }
}

}  // namespace
