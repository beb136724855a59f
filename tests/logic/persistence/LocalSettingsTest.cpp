/*
 * Checks LocalSettings, which holds the player's settings in memory, writes the file on each
 * change and announces mute changes through the AudioPlayer events. Saved settings are announced
 * on construction, while a start without them is silent. The tests read the file back through
 * SavingSystem instead of trusting the object. Files that are older or damaged are written as raw
 * JSON, to show which value each optional field falls back to.
 */
#include "logic/persistence/LocalSettings.h"

#include <gtest/gtest.h>

#include "logic/audio/AudioPlayer.h"
#include "logic/persistence/SavingSystem.h"
#include "support/LevelTestSupport.h"

namespace {

// Hears the mute announcements while it lives.
struct MuteListener {
    // The events are given this object's address, so it has to stay where it is until the
    // destructor takes it off both.
    MuteListener() {
        AudioPlayer::Game().OnMusicMuteEvent.Subscribe(this, &MuteListener::OnMusic);
        AudioPlayer::Game().OnSoundMuteEvent.Subscribe(this, &MuteListener::OnSound);
    }
    ~MuteListener() {
        AudioPlayer::Game().OnMusicMuteEvent.Unsubscribe(this, &MuteListener::OnMusic);
        AudioPlayer::Game().OnSoundMuteEvent.Unsubscribe(this, &MuteListener::OnSound);
    }
    // A copy would not be subscribed, since only the default constructor does that, yet its
    // destructor would still unsubscribe.
    MuteListener(const MuteListener&) = delete;
    MuteListener& operator=(const MuteListener&) = delete;

    void OnMusic(const bool& mute) { heard.push_back(std::string("music=") + (mute ? "1" : "0")); }
    void OnSound(const bool& mute) { heard.push_back(std::string("sound=") + (mute ? "1" : "0")); }

    std::vector<std::string> heard;
};

class LocalSettingsTest : public ::testing::Test {
protected:
    TestSupport::IsolatedGame game;
    // Declared after game, so it subscribes once the isolated game is set up and unsubscribes
    // before that is torn down.
    MuteListener listener;
};

TEST_F(LocalSettingsTest, LoadedSettingsAreAnnouncedAtOnce) {
    const LocalSettings settings(LocalSettingsData{true, false});
    EXPECT_TRUE(settings.IsMusicMute());
    EXPECT_FALSE(settings.IsSoundMute());
    // Both values are announced, the unmuted one too, with music first.
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"music=1", "sound=0"}));
    // Announcing loaded values must not write them back: the data came from memory, so a file here
    // could only come from the constructor.
    EXPECT_FALSE(std::filesystem::exists(SavingSystem<LocalSettingsData>::SavePath()));
}

TEST_F(LocalSettingsTest, WithoutSavedSettingsNothingIsAnnounced) {
    const LocalSettings settings(std::nullopt);
    EXPECT_FALSE(settings.IsMusicMute());
    EXPECT_FALSE(settings.IsSoundMute());
    EXPECT_TRUE(listener.heard.empty());
}

TEST_F(LocalSettingsTest, TogglesAreAnnouncedAndSaved) {
    LocalSettings settings(std::nullopt);
    // Each toggle writes the whole file.
    std::vector<bool> savedSoundMute;
    // Starts with true because sounds are on by default, which makes both steps real changes.
    for (bool mute : {true, false}) {
        settings.SetSoundsMute(mute);
        const auto saved = SavingSystem<LocalSettingsData>::LoadJsonGameData();
        ASSERT_TRUE(saved);
        savedSoundMute.push_back(saved->SoundsMute);
    }
    EXPECT_EQ(savedSoundMute, (std::vector<bool>{true, false}));
    EXPECT_FALSE(settings.IsSoundMute());

    settings.SetMusicMute(true);
    EXPECT_TRUE(settings.IsMusicMute());
    const auto saved = SavingSystem<LocalSettingsData>::LoadJsonGameData();
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->MusicMute);
    // Each save holds the whole record, so the music change must carry along the sound value set
    // before it.
    EXPECT_FALSE(saved->SoundsMute);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"sound=1", "sound=0", "music=1"}));
}

TEST_F(LocalSettingsTest, TheSuperElementHintsAreAnOptionalFieldThatIsOnUnlessSavedOff) {
    const auto file = SavingSystem<LocalSettingsData>::SavePath();
    struct Case {
        const char* text;
        bool shown;
        bool warned;
    };
    // A file from before the field, one with it off, one with a wrong type (which keeps it on).
    for (const Case& c :
         {Case{R"({"MusicMute": false, "SoundsMute": true})", true, false},
          Case{R"({"MusicMute": false, "SoundsMute": true, "SuperHints": false})", false, false},
          Case{R"({"MusicMute": false, "SoundsMute": true, "SuperHints": "no"})", true, true}}) {
        SCOPED_TRACE(c.text);
        // Without this a warning from an earlier case would still be in the log and count for the
        // next one.
        game.LogLines().Clear();
        ASSERT_TRUE(Platform::FileStore::WriteAtomic(file, c.text));
        const auto loaded = SavingSystem<LocalSettingsData>::LoadJsonGameData();
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->SuperHints, c.shown);
        // True in all three texts, so it shows that a bad SuperHints does not cost the other
        // fields their saved values.
        EXPECT_TRUE(loaded->SoundsMute);
        EXPECT_EQ(game.Logged(Platform::LogLevel::Warning), c.warned);
    }

    // Built from nullopt and not from the file, which still holds the last damaged text, so the
    // hints start at their default.
    LocalSettings settings(std::nullopt);
    EXPECT_TRUE(settings.ShowSuperHints());
    settings.SetSuperHints(false);
    const auto saved = SavingSystem<LocalSettingsData>::LoadJsonGameData();
    ASSERT_TRUE(saved);
    EXPECT_FALSE(saved->SuperHints);
    EXPECT_TRUE(listener.heard.empty());  // not a sound setting
}

TEST_F(LocalSettingsTest, VibrationIsAnOptionalFieldThatIsOnUnlessSavedOffAndIsSavedWhenSwitched) {
    const auto file = SavingSystem<LocalSettingsData>::SavePath();
    struct Case {
        const char* text;
        bool on;
        bool warned;
    };
    // In the last text 0 is a number and not a bool. It is not taken as off: the field keeps its
    // default of on, with a warning.
    for (const Case& c :
         {Case{R"({"MusicMute": false, "SoundsMute": false, "SuperHints": true})", true, false},
          Case{R"({"MusicMute": false, "SoundsMute": false, "Vibration": false})", false, false},
          Case{R"({"MusicMute": false, "SoundsMute": false, "Vibration": 0})", true, true}}) {
        SCOPED_TRACE(c.text);
        game.LogLines().Clear();
        ASSERT_TRUE(Platform::FileStore::WriteAtomic(file, c.text));
        const auto loaded = SavingSystem<LocalSettingsData>::LoadJsonGameData();
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->Vibration, c.on);
        EXPECT_EQ(game.Logged(Platform::LogLevel::Warning), c.warned);
    }

    LocalSettings settings(std::nullopt);
    EXPECT_TRUE(settings.VibrationOn());
    // Off comes first because vibration starts on; the second step shows that it can be switched
    // back.
    for (const bool on : {false, true}) {
        settings.SetVibration(on);
        const auto saved = SavingSystem<LocalSettingsData>::LoadJsonGameData();
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->Vibration, on);
    }
    EXPECT_TRUE(listener.heard.empty());  // not a sound setting
}

TEST_F(LocalSettingsTest, ReducedMotionIsUnsetUntilThePlayerSwitchesItAndThenWrittenAndReadBack) {
    const auto file = SavingSystem<LocalSettingsData>::SavePath();
    struct Case {
        const char* text;
        std::optional<bool> reduced;
        bool warned;
    };
    // The field has three states: unset, true and false. A missing field is unset without a
    // warning, and a wrong type is unset with one, so neither is mistaken for a choice by the
    // player.
    for (const Case& c :
         {Case{R"({"MusicMute": false, "SoundsMute": false, "Vibration": true})", std::nullopt, false},
          Case{R"({"MusicMute": false, "SoundsMute": false, "ReducedMotion": true})", true, false},
          Case{R"({"MusicMute": false, "SoundsMute": false, "ReducedMotion": false})", false, false},
          Case{R"({"MusicMute": false, "SoundsMute": false, "ReducedMotion": "yes"})", std::nullopt, true}}) {
        SCOPED_TRACE(c.text);
        game.LogLines().Clear();
        ASSERT_TRUE(Platform::FileStore::WriteAtomic(file, c.text));
        const auto loaded = SavingSystem<LocalSettingsData>::LoadJsonGameData();
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->ReducedMotion, c.reduced);
        EXPECT_EQ(game.Logged(Platform::LogLevel::Warning), c.warned);
    }

    // Not written while unset, so the files of players who never touched it keep their bytes.
    LocalSettings settings(std::nullopt);
    EXPECT_EQ(settings.ReducedMotion(), std::nullopt);
    // Another setting is changed to force a write of the whole file while ReducedMotion is still
    // unset.
    settings.SetVibration(true);
    // Looks at the raw text, since a loaded record reads as unset for a value of the wrong type
    // too and could not prove that the field was left out.
    EXPECT_EQ(Platform::FileStore::ReadAll(file).value_or("").find("ReducedMotion"), std::string::npos);
    for (const bool reduced : {true, false}) {
        settings.SetReducedMotion(reduced);
        const auto saved = SavingSystem<LocalSettingsData>::LoadJsonGameData();
        ASSERT_TRUE(saved);
        // An unset optional equals neither true nor false, so this also proves that an explicit
        // false is written and not treated as unset.
        EXPECT_EQ(saved->ReducedMotion, reduced);
    }
    EXPECT_TRUE(listener.heard.empty());  // not a sound setting
}

}  // namespace
