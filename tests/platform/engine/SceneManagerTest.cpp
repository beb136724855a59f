/*
 * Tests loading, holding, reloading and surviving scene changes. The fixture registers three
 * scenes whose builders count their runs and create one named object each, so a test can tell a
 * scene that was merely requested from one that was built. Requests are made between frames and
 * take effect in a later Step; the active index, the objects found and the counters show on which
 * frame that happened.
 */
#include "EngineFixture.h"

using Engine::GameObject;
using Engine::SceneManager;

namespace {

class SceneFixture : public EngineTest {
protected:
    SceneFixture() {
        for (int index = 0; index < 3; ++index) {
            // The builder runs long after this loop has ended, so index is captured by value; a
            // reference would dangle. The counters are reached through the captured fixture.
            SceneManager::Register(index, "Scene" + std::to_string(index), [this, index](Engine::Scene&) {
                ++builds[index];
                GameObject::Create("Content" + std::to_string(index));
            });
        }
    }

    bool Has(const std::string& name) { return SceneManager::ActiveScene().Find(name) != nullptr; }

    // Builder runs per scene index: 0 shows that a held load has built nothing yet, 2 that a
    // reload really built again.
    int builds[3] = {0, 0, 0};
};

}  // namespace

TEST_F(SceneFixture, LoadReplacesTheSceneAtTheNextFrame) {
    SceneManager::LoadScene(1);
    // No scene is active before the first load, and the request alone does not change that.
    EXPECT_EQ(SceneManager::ActiveSceneIndex(), -1);
    backend.Step(1);
    EXPECT_EQ(SceneManager::ActiveSceneIndex(), 1);
    EXPECT_TRUE(Has("Content1"));
    SceneManager::LoadScene(2);
    backend.Step(1);
    EXPECT_TRUE(Has("Content2"));
    EXPECT_FALSE(Has("Content1"));
}

TEST_F(SceneFixture, HeldBackgroundLoadWaitsForRelease) {
    SceneManager::LoadScene(1);
    backend.Step(1);
    // The false holds back activation: the load may proceed but not switch scenes.
    Engine::SceneLoad load = SceneManager::LoadSceneAsync(2, false);
    EXPECT_FLOAT_EQ(load.Progress(), 0.0f);
    backend.Step(10);
    EXPECT_EQ(SceneManager::ActiveSceneIndex(), 1);
    // A held load stops at 0.9 however many frames pass; the rest belongs to activation, which is
    // also when the builder runs.
    EXPECT_FLOAT_EQ(load.Progress(), 0.9f);
    EXPECT_FALSE(load.IsDone());
    EXPECT_EQ(builds[2], 0);

    load.SetAllowActivation(true);
    backend.Step(1);
    EXPECT_TRUE(load.IsDone());
    EXPECT_EQ(SceneManager::ActiveSceneIndex(), 2);
    EXPECT_EQ(builds[2], 1);
}

TEST_F(SceneFixture, ReleaseBeforeTheLoadFinishedActivatesWhenLoaded) {
    SceneManager::SetLoadFrames(5);
    SceneManager::LoadScene(1);
    backend.Step(1);
    Engine::SceneLoad load = SceneManager::LoadSceneAsync(2, false);
    backend.Step(1);
    load.SetAllowActivation(true);
    // With 5 load frames, this makes 1 + 3 = 4 since the request, so scene 1 is still active. The
    // fifth frame completes the load and, as the release came earlier, switches at once.
    backend.Step(3);
    EXPECT_EQ(SceneManager::ActiveSceneIndex(), 1) << "still loading";
    backend.Step(1);
    EXPECT_EQ(SceneManager::ActiveSceneIndex(), 2);
}

TEST_F(SceneFixture, ReloadBuildsTheActiveSceneAfresh) {
    SceneManager::LoadScene(2);
    backend.Step(1);
    GameObject* before = SceneManager::ActiveScene().Find("Content2");
    // The id is read while the object exists, because the pointer must not be followed after the
    // reload has destroyed it.
    const Engine::ObjectId oldId = before->Id();
    SceneManager::ReloadActiveScene();
    backend.Step(1);
    EXPECT_EQ(builds[2], 2);
    EXPECT_EQ(SceneManager::ActiveSceneIndex(), 2);
    EXPECT_FALSE(Engine::IsAlive(oldId));
    EXPECT_TRUE(Has("Content2"));
}

TEST_F(SceneFixture, MarkedObjectsSurviveSceneChanges) {
    SceneManager::LoadScene(0);
    backend.Step(1);
    GameObject* keeper = GameObject::Create("Keeper");
    GameObject::Create("Child", keeper)->AddComponent<Recorder>(&calls, "child");
    Engine::DontDestroyOnLoad(keeper->Find("Child"));  // marks the root
    GameObject::Create("Temporary")->AddComponent<Recorder>(&calls, "temporary");
    // Removes the first callbacks, so the counts below cover just the frame in which the scenes
    // change.
    calls.clear();

    SceneManager::LoadScene(1);
    backend.Step(1);
    EXPECT_EQ(SceneManager::SurvivorScene().Find("Keeper"), keeper);
    EXPECT_NE(keeper->Find("Child"), nullptr);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "child.OnDestroy"), 0);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "temporary.OnDestroy"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "child.Update"), 1) << "survivors keep running";
    // The search reaches into the survivor scene as well: the child's recorder is the one found,
    // and the temporary one is gone.
    EXPECT_EQ(Engine::FindObjectsOfType<Recorder>().size(), 1u);
}

TEST_F(SceneFixture, UnknownSceneIsAnErrorAndNothingChanges) {
    // The fixture registers indexes 0 to 2. The error is logged by the call itself, before any
    // frame runs.
    SceneManager::LoadScene(7);
    EXPECT_TRUE(log.Sink().Contains(Platform::LogLevel::Error, "Scene with build index 7 is not registered"));
    backend.Step(1);
    EXPECT_EQ(SceneManager::ActiveSceneIndex(), -1);
}
