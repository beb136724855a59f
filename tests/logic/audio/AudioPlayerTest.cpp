/*
 * Checks how AudioPlayer passes sound, music and mute requests on to its subscribers. Listeners
 * write what they receive into one shared list, so a single comparison covers the values, the
 * order between listeners and the effect of unsubscribing. The names and one numeric value of
 * SoundEvent are pinned as well.
 */
#include "logic/audio/AudioPlayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records every request it hears.
struct Listener {
    // Keeps a reference to the caller's list, which must therefore outlive the listener. Sharing
    // one list is what makes the order between two listeners visible.
    explicit Listener(std::string name, std::vector<std::string>& heard)
        : name(std::move(name)), heard(heard) {}
    void OnSound(const SoundEvent& sound) { heard.push_back(name + ":" + ToString(sound)); }
    void OnMusic() { heard.push_back(name + ":music"); }
    void OnMusicMute(const bool& value) { heard.push_back(name + ":musicMute=" + (value ? "1" : "0")); }
    void OnSoundMute(const bool& value) { heard.push_back(name + ":soundMute=" + (value ? "1" : "0")); }

    std::string name;
    std::vector<std::string>& heard;
};

// There is nothing to expect: the test passes when the four calls return with nobody subscribed.
TEST(AudioPlayerTest, RequestsWithoutListenersAreLost) {
    AudioPlayer sounds;
    sounds.PlaySound(SoundEvent::Win);
    sounds.PlayMusic();
    sounds.MuteMusic(true);
    sounds.MuteSound(true);
}

TEST(AudioPlayerTest, ListenersHearEveryRequestInSubscriptionOrder) {
    AudioPlayer sounds;
    std::vector<std::string> heard;
    Listener first("first", heard);
    Listener second("second", heard);
    sounds.OnSoundPlayEvent.Subscribe(&first, &Listener::OnSound);
    sounds.OnSoundPlayEvent.Subscribe(&second, &Listener::OnSound);
    sounds.OnMusicPlayEvent.Subscribe(&first, &Listener::OnMusic);
    sounds.OnMusicMuteEvent.Subscribe(&first, &Listener::OnMusicMute);
    sounds.OnSoundMuteEvent.Subscribe(&second, &Listener::OnSoundMute);

    sounds.PlaySound(SoundEvent::TileTap);
    sounds.PlaySound(SoundEvent::Lose);
    sounds.PlayMusic();
    sounds.MuteMusic(true);
    sounds.MuteSound(false);

    // Removes one of two listeners while the other stays, so the UITap that follows must reach
    // only `second`.
    sounds.OnSoundPlayEvent.Unsubscribe(&first, &Listener::OnSound);
    sounds.PlaySound(SoundEvent::UITap);

    // Each Unsubscribe names the same object and method as its Subscribe did.
    sounds.OnSoundPlayEvent.Unsubscribe(&second, &Listener::OnSound);
    sounds.OnMusicPlayEvent.Unsubscribe(&first, &Listener::OnMusic);
    sounds.OnMusicMuteEvent.Unsubscribe(&first, &Listener::OnMusicMute);
    sounds.OnSoundMuteEvent.Unsubscribe(&second, &Listener::OnSoundMute);

    // One request reaches both listeners before the next one starts: TileTap is heard by first and
    // second, then Lose by first and second. The mute values arrive unchanged, as 1 and 0.
    const std::vector<std::string> expected = {"first:TileTap",      "second:TileTap", "first:Lose",
                                               "second:Lose",        "first:music",    "first:musicMute=1",
                                               "second:soundMute=0", "second:UITap"};
    EXPECT_EQ(heard, expected);
    EXPECT_EQ(sounds.OnSoundPlayEvent.Count(), 0u);
}

TEST(AudioPlayerTest, SoundEventNames) {
    EXPECT_STREQ(ToString(SoundEvent::MatchRising), "MatchRising");
    // Moving MatchRising within the enum would break this number. 42 shows that a value outside
    // the enum still gets a printable name.
    EXPECT_EQ(static_cast<int>(SoundEvent::MatchRising), 4);
    EXPECT_STREQ(ToString(static_cast<SoundEvent>(42)), "Unknown");
}

}  // namespace
