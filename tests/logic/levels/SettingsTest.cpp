/*
 * Checks that the first read of a Settings member loads the assets, the saved progress and the
 * local settings in one go, and that this load then stands until Reset or a setter. Sources such
 * as asset overrides and save files therefore have to be in place before a test first touches
 * Settings. The tests prove the single load by changing the sources afterwards, by counting log
 * lines and by listening for the mute announcements that loading makes.
 */
#include "logic/core/Settings.h"

#include <gtest/gtest.h>

#include "logic/audio/AudioPlayer.h"
#include "logic/persistence/SavingSystem.h"
#include "support/LevelTestSupport.h"

namespace {

using Platform::LogLevel;

class SettingsTest : public ::testing::Test {
protected:
    TestSupport::IsolatedGame game;
};

// Records the order of the mute announcements.
struct MuteListener {
    std::vector<std::string> heard;
    void OnMusic(const bool& mute) { heard.push_back(std::string("music ") + (mute ? "on" : "off")); }
    void OnSound(const bool& mute) { heard.push_back(std::string("sound ") + (mute ? "on" : "off")); }
};

TEST_F(SettingsTest, FirstRunLoadsEverythingOnceInOrder) {
    Platform::Resources::SetOverride("Entities/GeneralConfig", R"({"MinRandomLevelIndex": 3})");
    Platform::Resources::SetOverride(
        "Entities/BoardShapeDatabase",
        R"({"shapes": [{"LevelGenerationShape": [[0]]}, {"LevelGenerationShape": [[1]]}]})");
    // Selection is stored as a number, where 1 reads as BlastTap, while the three states are
    // stored by name.
    Platform::Resources::SetOverride("Entities/GameRules",
                                     R"({"Selection": 1, "PreparingState": "PreparingState",
        "GameState": "GameStateBlast", "AftergameState": "AftergameState"})");

    EXPECT_EQ(Settings::GeneralConfig().MinRandomLevelIndex, 3);
    EXPECT_EQ(Settings::BoardShapes().shapes.size(), 2u);
    EXPECT_EQ(Settings::GameRules().Selection, SelectionType::BlastTap);
    EXPECT_EQ(Settings::Player().Level(), 0);
    EXPECT_FALSE(Settings::LocalSettings().IsMusicMute());

    // Progress first, then the settings: the two first-run lines, nothing else.
    const auto& lines = game.LogLines().Lines();
    // ASSERT stops the test here on a wrong count, since the lines below index into the log.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].Level, LogLevel::Info);  // a first start is not an error
    EXPECT_EQ(lines[1].Level, LogLevel::Info);
    EXPECT_EQ(lines[0].Text, "No save data to load");
    EXPECT_EQ(lines[1].Text, "No save data to load");

    // Later changes of the sources are not seen: everything was loaded once.
    Platform::Resources::SetOverride("Entities/GeneralConfig", R"({"MinRandomLevelIndex": 4})");
    // Goes straight to the file, past Settings, so the player already in memory must stay at level
    // 0.
    SavingSystem<PlayerData>::SaveJsonGameData(PlayerData{5, 2, 100, 0, 0, {}, {}});
    EXPECT_EQ(Settings::GeneralConfig().MinRandomLevelIndex, 3);
    EXPECT_EQ(Settings::Player().Level(), 0);
    // The reference shows the live log: the local settings still have no file, so a second load
    // would have added a line.
    EXPECT_EQ(lines.size(), 2u);

    // Reset forgets it all; the next read loads again.
    Settings::Reset();
    // Level 5 comes from the file written above, which shows that Reset drops the loaded copy but
    // leaves the save alone.
    EXPECT_EQ(Settings::Player().Level(), 5);
    EXPECT_EQ(Settings::GeneralConfig().MinRandomLevelIndex, 4);
}

TEST_F(SettingsTest, SavedSettingsAreAnnouncedWhenLoaded) {
    SavingSystem<LocalSettingsData>::SaveJsonGameData(LocalSettingsData{true, false});
    MuteListener listener;
    // Subscribed before the first Settings read, because the announcement is made during the load
    // and would otherwise be missed.
    AudioPlayer::Game().OnMusicMuteEvent.Subscribe(&listener, &MuteListener::OnMusic);
    AudioPlayer::Game().OnSoundMuteEvent.Subscribe(&listener, &MuteListener::OnSound);
    EXPECT_TRUE(Settings::LocalSettings().IsMusicMute());
    // A read of another member must not load again, or the listener would hear four announcements
    // instead of two.
    Settings::GameRules();
    // The events were given the address of a local object, so it has to be taken off before the
    // test ends.
    AudioPlayer::Game().OnMusicMuteEvent.Unsubscribe(&listener, &MuteListener::OnMusic);
    AudioPlayer::Game().OnSoundMuteEvent.Unsubscribe(&listener, &MuteListener::OnSound);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"music on", "sound off"}));
}

TEST_F(SettingsTest, MissingOrBrokenAssetsGiveStartValues) {
    const std::filesystem::path assets = Platform::Resources::AssetsRoot();
    Platform::Resources::SetAssetsRoot(game.DataDirectory());  // no assets at all
    // Text that is present but cannot be parsed ends up like a missing asset: start values and the
    // same error line.
    Platform::Resources::SetOverride("Entities/GameRules", "{ not json");
    // This one read loads the other members too, so the assets root can be put back on the next
    // line and the checks below still see start values.
    const GeneralConfig& config = Settings::GeneralConfig();
    Platform::Resources::SetAssetsRoot(assets);

    EXPECT_EQ(config.MinRandomLevelIndex, 10);
    EXPECT_EQ(config.Rows.max, 0);
    EXPECT_TRUE(Settings::BoardShapes().shapes.empty());
    EXPECT_EQ(Settings::GameRules().Selection, SelectionType::TapOnTiles);
    EXPECT_EQ(Settings::GameRules().GameState, LogicStateKind::None);
    const auto& log = game.LogLines();
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "Entities/GeneralConfig is not available; its start values are used"));
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Entities/BoardShapeDatabase is not available; its start values are used"));
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "Entities/GameRules is not available; its start values are used"));
}

TEST_F(SettingsTest, SettersLoadFirstAndReplaceTheMember) {
    GeneralConfig config;
    config.MinRandomLevelIndex = 42;
    // The first Settings call of this test is a setter, so the load has to happen inside it. Were
    // it left to the read below, it would replace the 42.
    Settings::SetGeneralConfig(config);
    EXPECT_EQ(Settings::GeneralConfig().MinRandomLevelIndex, 42);
    // The load happened before the setter, so it did not overwrite the value set.
    EXPECT_EQ(game.LogLines().Count("No save data to load"), 2u);

    BoardShapes shapes;
    shapes.shapes.resize(3);
    Settings::SetBoardShapes(shapes);
    EXPECT_EQ(Settings::BoardShapes().shapes.size(), 3u);

    GameRules rules;
    rules.Selection = SelectionType::BlastTap;
    Settings::SetGameRules(rules);
    EXPECT_EQ(Settings::GameRules().Selection, SelectionType::BlastTap);
}

}  // namespace
