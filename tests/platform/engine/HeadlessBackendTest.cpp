/*
 * Drives the engine through the headless backend and checks what a host relies on: picture sizes,
 * the run loop, idling, tweens, deliveries, injected taps and draw lists. Tests usually build a
 * small scene, step the fixture's backend by whole frames and then read back what components noted
 * or the backend kept. The size readers are tested alone, on files and on texts. One test plays
 * the host itself and calls Prepare, RunFrame and Shutdown in that order.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>

#include "EngineFixture.h"
#include "platform/engine/ImageFileSize.h"
#include "platform/services/OfflineHttpClient.h"
#include "platform/services/Resources.h"
#include "platform/services/TaskRunner.h"

namespace {

// The name depends on the run's random seed, so the same directory may be returned again within a
// run; creating one that exists is no error. The caller removes it.
std::filesystem::path TempDir() {
    auto dir = std::filesystem::temp_directory_path() /
               ("tumbletap-headless-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace

TEST(ImageFileSizeTest, ReadsPngHeadersAndSvgSizes) {
    const auto dir = TempDir();
    {
        // The inner block closes this stream, so the bytes are on disk before the file is read.
        // The SVG streams below are temporaries that close at the end of their statements.
        std::ofstream png(dir / "a.png", std::ios::binary);
        const unsigned char header[24] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13,
                                          'I',  'H', 'D', 'R', 0,    0,    1,    0x2C, 0, 0, 0, 0x40};
        // The file holds only these 24 bytes and no picture data, so the size has to come from the
        // header alone.
        png.write(reinterpret_cast<const char*>(header), sizeof(header));
        std::ofstream(dir / "b.svg")
            << "<?xml version=\"1.0\"?>\n<svg xmlns=\"x\" width=\"120px\" height=\"80\">";
        std::ofstream(dir / "c.svg") << "<svg viewBox=\"0 0 64 32\">";
        std::ofstream(dir / "d.svg") << "<svg width=\"100%\">";
    }
    EXPECT_EQ(Engine::ReadImageFileSize(dir / "a.png"), (Engine::PixelSize{300, 64}));
    EXPECT_EQ(Engine::ReadImageFileSize(dir / "b.svg"), (Engine::PixelSize{120, 80}));
    // Without width and height, the last two viewBox numbers give the size; a percentage with no
    // viewBox, as in d.svg, gives none.
    EXPECT_EQ(Engine::ReadImageFileSize(dir / "c.svg"), (Engine::PixelSize{64, 32}));
    EXPECT_FALSE(Engine::ReadImageFileSize(dir / "d.svg").has_value());
    EXPECT_FALSE(Engine::ReadImageFileSize(dir / "missing.png").has_value());
    std::filesystem::remove_all(dir);
}

TEST(ImageFileSizeTest, SvgTextsSayTheirOwnSize) {
    // An empty size means the text does not state a usable one. Width and height win over the
    // viewBox, and fractions round up: 12.2 becomes 13 although the viewBox says 1 by 1. An
    // attribute that merely ends in "width", such as data-width, must not be taken for it.
    struct Case {
        const char* text;
        std::optional<Engine::PixelSize> size;
    } cases[] = {
        {"<svg xmlns='x' width='100' height='50'>", Engine::PixelSize{100, 50}},
        {"<svg width=\"12.2\" height=\"7px\" viewBox=\"0 0 1 1\">", Engine::PixelSize{13, 7}},
        {"<svg viewBox=\"0,0,1080,1920\">", Engine::PixelSize{1080, 1920}},
        {"<!-- a comment --><svg\n width=\"10\"\theight=\"10\">", Engine::PixelSize{10, 10}},
        {"<svg data-width=\"99\" width=\"10\" height=\"20\">", Engine::PixelSize{10, 20}},
        {"<svg width=\"10pt\" height=\"10pt\">", std::nullopt},  // a unit the renderer converts
        {"<svg>", std::nullopt},
        {"not a picture", std::nullopt},
        {"<svg width=\"-3\" height=\"4\">", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Engine::ReadSvgSize(c.text), c.size) << c.text;
    }
}

TEST_F(EngineTest, SpriteSizeComesFromTheBackendUnlessSet) {
    // A unit is 100 pixels, so 90 x 45 pixels become 0.9 x 0.45.
    backend.SetTextureSize("tiles/red.svg", {90, 45});
    auto* sprite = Engine::GameObject::Create("Tile")->AddComponent<Engine::SpriteRenderer>();
    sprite->SetSprite("tiles/red.svg");
    EXPECT_EQ(sprite->Size(), (Platform::Vec2{0.9f, 0.45f}));
    sprite->SetSprite("tiles/unknown.svg");
    EXPECT_EQ(sprite->Size(), (Platform::Vec2{1, 1})) << "unknown files count as 100 x 100 pixels";
    // A size set by hand stays in force when the picture changes, so red.svg no longer brings its
    // 0.9 x 0.45.
    sprite->SetSize({0.45f, 0.45f});
    sprite->SetSprite("tiles/red.svg");
    EXPECT_EQ(sprite->Size(), (Platform::Vec2{0.45f, 0.45f}));
    auto* label = Engine::GameObject::Create("Label")->AddComponent<Engine::Label>();
    label->FontSize = 40;
    label->SetText("LV 1");
    // The backend's text measure is plain arithmetic: four characters at font size 40 come to 20
    // each, 80 in all, and the height is 1.2 times the font size.
    EXPECT_FLOAT_EQ(label->Measure().Width, 80);
    EXPECT_FLOAT_EQ(label->Measure().Height, 48);
}

TEST_F(EngineTest, PicturesAheadListsEverySpriteAndWhatRenderersWillBeGiven) {
    backend.SetTextureSize("super/bomb.svg", {50, 50});
    Engine::GameObject* tile = Engine::GameObject::Create("Tile");
    // The badge below is a child of this tile, so it inherits the scale of 2 that is expected for
    // the bomb picture.
    tile->SetLocalScale({2, 2, 1});
    auto* face = tile->AddComponent<Engine::SpriteRenderer>();
    face->SetSprite("tiles/red.svg");
    face->SetSize({0.5f, 0.5f});
    // Fully transparent on purpose: the listed picture must have an alpha of 1 all the same.
    face->SetTint({1, 0, 0, 0});
    Engine::GameObject* badge = Engine::GameObject::Create("Badge", tile);
    auto* empty = badge->AddComponent<Engine::SpriteRenderer>();  // no picture yet
    badge->SetActive(false);
    // Each entry pairs a picture with the renderer that will show it. The bomb's 50 pixels become
    // 0.5 units, placed as the badge is; the entry with a null renderer is skipped.
    Engine::PicturesAhead({{"super/bomb.svg", empty}, {"super/gone.svg", nullptr}});

    const std::vector<Engine::SpriteDraw>& seen = backend.PicturesAheadSeen();
    ASSERT_EQ(seen.size(), 2u) << "an empty renderer lists nothing of its own; a missing one nothing";
    EXPECT_EQ(seen[0].Asset, "tiles/red.svg");
    EXPECT_EQ(seen[0].Size, (Platform::Vec2{0.5f, 0.5f}));
    EXPECT_EQ(seen[0].Scale, (Platform::Vec2{2, 2}));
    EXPECT_EQ(seen[0].Tint.a, 1) << "listed visible, whatever it shows now";
    EXPECT_EQ(seen[1].Asset, "super/bomb.svg");
    EXPECT_EQ(seen[1].Size, (Platform::Vec2{0.5f, 0.5f}))
        << "the picture's own size, placed as the inactive badge";
    EXPECT_EQ(seen[1].Scale, (Platform::Vec2{2, 2}));
}

namespace {

class Quitter : public Engine::Component {
public:
    int frames = 0;

protected:
    void Update() override {
        // Equality rather than "at least" makes it ask to quit once, in its fifth Update. That
        // frame is still finished and presented, hence five presented frames.
        if (++frames == 5) {
            Engine::Application::Quit();
        }
    }
};

}  // namespace

TEST_F(EngineTest, RunEndsOnQuitOrAtItsLimit) {
    auto* quitter = Engine::GameObject::Create("Quitter")->AddComponent<Quitter>();
    EXPECT_EQ(backend.Run(), 0);
    EXPECT_EQ(quitter->frames, 5);
    EXPECT_EQ(backend.PresentedFrames(), 5u);

    // The last value limits the run to 0.5 s. Game time carries on from the first run, so the
    // total is 5 + 30 = 35 frames.
    Engine::HeadlessBackend limited({{1080, 1920}, 1.0 / 60, 0, 0.5});
    limited.Run();
    EXPECT_NEAR(Engine::Time::Now(), 35.0 / 60, 1e-9) << "0.5 s more: 30 frames";
}

TEST_F(EngineTest, AnimatingWhileTweensRunThenIdle) {
    backend.Step(60);
    EXPECT_FALSE(Engine::IsAnimating());
    Engine::GameObject* object = Engine::GameObject::Create("Mover");
    Engine::Tweens::Move(*object, {1, 0, 0}, 0.5);
    EXPECT_TRUE(Engine::IsAnimating());
    // The tween lasts 30 frames of 1/60 s; the extra one leaves room for it to end.
    backend.Step(31);
    EXPECT_FALSE(Engine::IsAnimating());
    backend.Tap({1, 1});
    EXPECT_TRUE(Engine::IsAnimating()) << "input wakes the loop";
}

namespace {

// Reads a tweened position in its Update and LateUpdate.
class Watcher : public Engine::Component {
public:
    std::vector<float> seen;

protected:
    void Update() override { seen.push_back(Owner().LocalPosition().x); }
    void LateUpdate() override { seen.push_back(Owner().LocalPosition().x); }
};

}  // namespace

TEST_F(EngineTest, TweensAdvanceAfterTheFrameUpdates) {
    Engine::GameObject* object = Engine::GameObject::Create("Watched");
    auto* watcher = object->AddComponent<Watcher>();
    backend.Step(1);
    // Drops the readings made before the tween exists, so the list starts with the first tweened
    // frame.
    watcher->seen.clear();
    Engine::Tweens::LocalMove(*object, {1, 0, 0}, 2.0 / 60).SetEase(Engine::Ease::Linear);
    // The tween moves 0.5 per frame, after both readings: the first frame reads 0 twice and ends
    // at 0.5, the second reads 0.5 twice and ends at 1.
    backend.Step(2);
    EXPECT_EQ(watcher->seen, (std::vector<float>{0, 0, 0.5f, 0.5f}));
    EXPECT_FLOAT_EQ(object->LocalPosition().x, 1.0f);
}

// Every frame hands finished downloads and background jobs to the main thread, whatever the backend
// and whatever the scene holds: nothing else has to poll.
TEST_F(EngineTest, EveryFrameDeliversDownloadsAndBackgroundJobs) {
    Platform::OfflineHttpClient http;
    http.SetResponse("https://levels.example/LevelsConfig.json",
                     {Platform::HttpResult::Success, 200, "", "{}"});
    Platform::HttpClient::Install(&http);
    std::string body;
    Platform::Http().Get("https://levels.example/LevelsConfig.json",
                         [&body](const Platform::HttpRequest& done) { body = done.Body(); });
    int result = 0;
    Platform::Tasks().Run([] { return 42; }, [&result](int value) { result = value; });
    // Neither callback may run before a frame does, even if the work is already finished.
    EXPECT_EQ(body, "");
    EXPECT_EQ(result, 0);
    backend.Step(1);  // an empty scene
    // The client is a local whose address was installed, so it has to be taken out before it goes
    // out of scope.
    Platform::HttpClient::Install(nullptr);
    EXPECT_EQ(body, "{}");
    EXPECT_EQ(result, 42);
}

TEST_F(EngineTest, AHostThatOwnsTheLoopPreparesRunsFramesAndShutsDown) {
    // As a browser would: the engine is prepared, called once per frame, then shut down.
    Engine::HeadlessBackend host;
    Engine::Prepare(host);
    Engine::SceneManager::Register(0, "Only", [this](Engine::Scene&) {
        Engine::GameObject::Create("Thing")->AddComponent<Recorder>(&calls, "thing");
    });
    Engine::SceneManager::LoadScene(0);
    // The host chooses the length of each frame: three of 1/30 s make 0.1 s.
    for (int frame = 0; frame < 3 && !host.QuitRequested(); ++frame) {
        Engine::RunFrame(1.0 / 30.0);
    }
    EXPECT_NEAR(Engine::Time::Now(), 0.1, 1e-9);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "thing.Update"), 3);
    // Shutting down destroys the scene's objects, which is why OnDestroy is the last call noted,
    // and also clears the backend, the registered scenes and the time.
    Engine::Shutdown();
    EXPECT_EQ(calls.back(), "thing.OnDestroy");
    EXPECT_EQ(Engine::CurrentBackend(), nullptr);
    EXPECT_FALSE(Engine::SceneManager::IsRegistered(0));
    EXPECT_EQ(Engine::Time::Now(), 0);
}

TEST_F(EngineTest, AnInjectedTapBeginsInTheNextFrameAndEndsInTheOneAfter) {
    // Called through the base class, since injecting a tap is part of the general backend
    // interface.
    Engine::Backend& platform = backend;
    platform.InjectTap({120, 340}, 7);
    backend.Step(1);
    ASSERT_EQ(Engine::Input::TouchCount(), 1);
    EXPECT_EQ(Engine::Input::GetTouch(0).FingerId, 7);
    EXPECT_EQ(Engine::Input::GetTouch(0).Phase, Engine::TouchPhase::Began);
    backend.Step(1);
    ASSERT_EQ(Engine::Input::TouchCount(), 1);
    EXPECT_EQ(Engine::Input::GetTouch(0).Phase, Engine::TouchPhase::Ended);
    EXPECT_EQ(Engine::Input::GetTouch(0).Position, (Platform::Vec2{120, 340}));
    // The ended touch is reported for one frame only and is gone in the next.
    backend.Step(1);
    EXPECT_EQ(Engine::Input::TouchCount(), 0);
}

TEST_F(EngineTest, TheHeadlessBackendKeepsDrawListsOnlyWhenAsked) {
    auto* sprite = Engine::GameObject::Create("Tile")->AddComponent<Engine::SpriteRenderer>();
    sprite->SetSprite("tiles/red.svg");
    backend.Step(1);
    EXPECT_TRUE(backend.LastDrawList().Sprites.empty()) << "nothing is built for a run that looks at nothing";
    // Takes effect from the next frame drawn; the scene itself does not have to change.
    backend.SetKeepDrawList(true);
    backend.Step(1);
    ASSERT_EQ(backend.LastDrawList().Sprites.size(), 1u);
    EXPECT_EQ(backend.LastDrawList().Sprites[0].Asset, "tiles/red.svg");
    EXPECT_EQ(backend.PresentedFrames(), 2u) << "every frame is presented either way";
}
