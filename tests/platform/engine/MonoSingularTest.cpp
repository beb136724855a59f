/*
 * Checks how a MonoSingular type finds, remembers or creates its one instance when s_Instance() is
 * called. Each test class declares its behaviour through a static Singular member or leaves it
 * out, and the lookup then searches the objects, warns in the log or spawns. Where several tests
 * use the same type, the remembered instance must not outlive its object.
 */
#include "platform/engine/MonoSingular.h"

#include "EngineFixture.h"

namespace {

// Has no Singular member on purpose, which sends the lookup down the path with the default
// behaviour and its warning.
class Undeclared : public MonoSingular<Undeclared> {};

class Spawning : public MonoSingular<Spawning> {
public:
    // The flags are the exact opposite of those in Searching. Here a missing instance is spawned
    // on an object that outlives scene loads; there nothing is spawned, but inactive objects are
    // searched.
    static constexpr SingularBehaviour Singular{true, true, false};
};

class Searching : public MonoSingular<Searching> {
public:
    static constexpr SingularBehaviour Singular{false, false, true};
};

class MonoSingularTest : public EngineTest {
protected:
    // Gives a count instead of a yes or no, so a test can prove that a repeated lookup did not log
    // the same warning twice.
    size_t Warnings(const std::string& text) { return log.Sink().Count(text); }
};

}  // namespace

TEST_F(MonoSingularTest, UndeclaredBehaviourWarnsAndDoesNotSpawn) {
    EXPECT_EQ(Undeclared::s_Instance(), nullptr);
    EXPECT_EQ(Warnings("[Undeclared] Behaviour is not defined! Consider using [SingularBehaviour] attribute; "
                       "using Default for now"),
              1u);
    EXPECT_EQ(
        Warnings("[Undeclared] No instances found, strategy is 'Don't spawn if missing'. Things will break"),
        1u);
}

TEST_F(MonoSingularTest, MoreThanOneUsesTheFirstAndRemembersIt) {
    auto* first = Engine::GameObject::Create("A")->AddComponent<Searching>();
    Engine::GameObject::Create("B")->AddComponent<Searching>();
    EXPECT_EQ(Searching::s_Instance(), first);
    EXPECT_EQ(Warnings("[Searching] More than one. Will try to not fail by using the first one"), 1u);
    EXPECT_EQ(Searching::s_Instance(), first);
    EXPECT_EQ(Warnings("[Searching] More than one. Will try to not fail by using the first one"), 1u)
        << "a remembered instance is not searched again";
}

TEST_F(MonoSingularTest, SearchInactiveFindsSwitchedOffInstancesAfterTheOldOneIsGone) {
    auto* old = Engine::GameObject::Create("Old")->AddComponent<Searching>();
    EXPECT_EQ(Searching::s_Instance(), old);
    // Destroys at once instead of at the end of a frame, so the remembered instance is already
    // gone when the next lookup has to search again.
    Engine::DestroyImmediate(&old->Owner());
    Engine::GameObject* off = Engine::GameObject::Create("Off");
    auto* hidden = off->AddComponent<Searching>();
    off->SetActive(false);
    EXPECT_EQ(Searching::s_Instance(), hidden);
}

TEST_F(MonoSingularTest, SpawnsANamedObjectThatSurvivesSceneLoads) {
    Engine::SceneManager::Register(1, "Menu", [](Engine::Scene&) {});
    Spawning* made = Spawning::s_Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Owner().Name(), "Spawning");
    // Spawning on demand is what the type asked for, so nothing may be logged.
    EXPECT_EQ(log.Sink().Lines().size(), 0u);
    Engine::SceneManager::LoadScene(1);
    backend.Step(1);
    EXPECT_EQ(Spawning::s_Instance(), made);
    // The spawned object belongs to the survivor scene, which is why replacing the active scene
    // leaves it and the remembered pointer intact.
    EXPECT_EQ(made->Owner().OwnerScene(), &Engine::SceneManager::SurvivorScene());
}
