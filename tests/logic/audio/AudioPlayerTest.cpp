#include "logic/audio/AudioPlayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records every request it hears.
struct Listener {
    explicit Listener(std::string name, std::vector<std::string>& heard)
        : name(std::move(name)), heard(heard) {}
    void OnSound(const SoundEvent& sound) { heard.push_back(name + ":" + ToString(sound)); }
    void OnMusic() { heard.push_back(name + ":music"); }
    void OnMusicMute(const bool& value) { heard.push_back(name + ":musicMute=" + (value ? "1" : "0")); }
    void OnSoundMute(const bool& value) { heard.push_back(name + ":soundMute=" + (value ? "1" : "0")); }

    std::string name;
    std::vector<std::string>& heard;
};

TEST(AudioPlayerTest, RequestsWithoutListenersAreLost) {
    ASSERT_EQ(AudioPlayer::OnSoundPlayEvent.Count(), 0u);
    AudioPlayer::PlaySound(SoundEvent::Win);
    AudioPlayer::PlayMusic();
    AudioPlayer::MuteMusic(true);
    AudioPlayer::MuteSound(true);
}

TEST(AudioPlayerTest, ListenersHearEveryRequestInSubscriptionOrder) {
    std::vector<std::string> heard;
    Listener first("first", heard);
    Listener second("second", heard);
    AudioPlayer::OnSoundPlayEvent.Subscribe(&first, &Listener::OnSound);
    AudioPlayer::OnSoundPlayEvent.Subscribe(&second, &Listener::OnSound);
    AudioPlayer::OnMusicPlayEvent.Subscribe(&first, &Listener::OnMusic);
    AudioPlayer::OnMusicMuteEvent.Subscribe(&first, &Listener::OnMusicMute);
    AudioPlayer::OnSoundMuteEvent.Subscribe(&second, &Listener::OnSoundMute);

    AudioPlayer::PlaySound(SoundEvent::TileTap);
    AudioPlayer::PlaySound(SoundEvent::Lose);
    AudioPlayer::PlayMusic();
    AudioPlayer::MuteMusic(true);
    AudioPlayer::MuteSound(false);

    AudioPlayer::OnSoundPlayEvent.Unsubscribe(&first, &Listener::OnSound);
    AudioPlayer::PlaySound(SoundEvent::UITap);

    AudioPlayer::OnSoundPlayEvent.Unsubscribe(&second, &Listener::OnSound);
    AudioPlayer::OnMusicPlayEvent.Unsubscribe(&first, &Listener::OnMusic);
    AudioPlayer::OnMusicMuteEvent.Unsubscribe(&first, &Listener::OnMusicMute);
    AudioPlayer::OnSoundMuteEvent.Unsubscribe(&second, &Listener::OnSoundMute);

    const std::vector<std::string> expected = {"first:TileTap",      "second:TileTap", "first:Lose",
                                               "second:Lose",        "first:music",    "first:musicMute=1",
                                               "second:soundMute=0", "second:UITap"};
    EXPECT_EQ(heard, expected);
    EXPECT_EQ(AudioPlayer::OnSoundPlayEvent.Count(), 0u);
}

TEST(AudioPlayerTest, SoundEventNames) {
    EXPECT_STREQ(ToString(SoundEvent::MatchRising), "MatchRising");
    EXPECT_EQ(static_cast<int>(SoundEvent::MatchRising), 4);
    EXPECT_STREQ(ToString(static_cast<SoundEvent>(42)), "Unknown");
}

}  // namespace
