/*
 * Checks what audio sources ask of the engine's current backend, using the headless one, which
 * records requests instead of playing them. Sources are made on game objects and called, then the
 * record is read back for order and content. Other cases cover running with no backend and the
 * limit on how many requests are kept.
 */
#include "EngineFixture.h"

using Request = Engine::HeadlessBackend::AudioRequest;

TEST_F(EngineTest, AudioSourceSendsRequestsByClipPathAndMutedKeepsPlaying) {
    auto* music = Engine::GameObject::Create("Music")->AddComponent<Engine::AudioSource>();
    music->Clip = "sounds/music.wav";
    music->Loop = true;
    music->SetMute(true);
    music->Play();
    auto* effects = Engine::GameObject::Create("Effects")->AddComponent<Engine::AudioSource>();
    effects->PlayOneShot("sounds/tap.wav", 0.5f);
    effects->PlayOneShot("sounds/tap.wav", 0.5f);

    const auto& requests = backend.AudioRequests();
    // Setting Clip and Loop sends nothing; the four are the mute, the play and two one-shots.
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[0].Type, Request::Kind::Mute);
    EXPECT_EQ(requests[1].Type, Request::Kind::Play);
    EXPECT_EQ(requests[1].Clip, "sounds/music.wav");
    EXPECT_TRUE(requests[1].Loop);
    EXPECT_TRUE(requests[1].Muted) << "a muted player still plays, silently";
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_EQ(requests[2].Type, Request::Kind::PlayOneShot);
    EXPECT_EQ(requests[2].Source, effects->Handle());
    EXPECT_FLOAT_EQ(requests[3].Volume, 0.5f);
    EXPECT_NE(music->Handle(), effects->Handle());

    // Emptied so that the release sent for the destroyed owner is the only request left to find.
    backend.ClearAudioRequests();
    Engine::Destroy(&music->Owner());
    backend.Step(1);
    ASSERT_EQ(backend.AudioRequests().size(), 1u);
    EXPECT_EQ(backend.AudioRequests()[0].Type, Request::Kind::Release);
}

TEST_F(EngineTest, WithoutABackendSoundIsSilentAndScreenshotsAreRefused) {
    Engine::SetBackend(nullptr);
    auto* source = Engine::GameObject::Create("Player")->AddComponent<Engine::AudioSource>();
    source->Clip = "sounds/none.wav";
    source->Play();
    source->PlayOneShot("sounds/none.wav");
    EXPECT_FALSE(Engine::Application::SaveScreenshot("/tmp/never.png"));
    Engine::SetBackend(&backend);
    EXPECT_FALSE(Engine::Application::SaveScreenshot("/tmp/never.png"));
    // One refusal comes with no backend and one with the headless backend, and both log the same
    // line.
    EXPECT_EQ(log.Sink().Count("Screenshot not saved: this platform cannot write /tmp/never.png"), 2u);
}

TEST(HeadlessAudioRecordTest, KeepsTheLatestRequestsAndCountsAll) {
    Engine::Reset();
    Engine::HeadlessBackend::Options options;
    options.AudioRecordLimit = 8;
    // Constructing a backend is enough to make it receive the requests; no SetBackend call
    // follows.
    Engine::HeadlessBackend small(options);
    auto* effects = Engine::GameObject::Create("Effects")->AddComponent<Engine::AudioSource>();
    for (int i = 0; i < 100; ++i) {
        effects->PlayOneShot("sounds/tap" + std::to_string(i) + ".wav");
    }
    EXPECT_EQ(small.AudioRequestCount(), 100u);
    ASSERT_EQ(small.AudioRequests().size(), 8u);
    // With 100 requests and room for 8, the oldest 92 (0 to 91) are dropped, so tap92 comes first.
    EXPECT_EQ(small.AudioRequests().front().Clip, "sounds/tap92.wav");
    EXPECT_EQ(small.AudioRequests().back().Clip, "sounds/tap99.wav");

    // A long headless run (thousands of levels) stays within the default record as well.
    Engine::HeadlessBackend plain;
    // The source made earlier now sends to the newer backend, so a source is not tied to the one
    // it was created under.
    for (int i = 0; i < 10000; ++i) {
        effects->PlayOneShot("sounds/tap.wav");
    }
    EXPECT_EQ(plain.AudioRequestCount(), 10000u);
    EXPECT_EQ(plain.AudioRequests().size(), Engine::HeadlessBackend::Options{}.AudioRecordLimit);
    Engine::Reset();
}
