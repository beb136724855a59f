/*
 * Pins down when component callbacks run and how objects relate to their parents, scenes and
 * copies. Recorder components append "name.Callback" strings to the fixture's shared calls list,
 * which the tests compare with an exact order or clear before the part they care about. Steps of
 * the backend stand for frames: Start, Update and queued destruction wait for one, while switching
 * objects or components on and off calls back at once. Later tests cover cloning with remapped
 * references, world transforms and searches by type.
 */
#include "EngineFixture.h"

using Engine::GameObject;

namespace {

// Keeps the calls that end in the suffix, in their recorded order, so a test can look at one kind
// of callback across several components. An empty suffix would match every call.
std::vector<std::string> Only(const std::vector<std::string>& calls, const std::string& suffix) {
    std::vector<std::string> out;
    for (const auto& call : calls) {
        // The size test has to come first: for a call shorter than the suffix the unsigned
        // subtraction would wrap round and compare would throw std::out_of_range.
        if (call.size() >= suffix.size() &&
            call.compare(call.size() - suffix.size(), suffix.size(), suffix) == 0) {
            out.push_back(call);
        }
    }
    return out;
}

}  // namespace

TEST_F(EngineTest, SceneObjectsWakeInCreationOrderAfterTheBuilder) {
    Engine::SceneManager::Register(0, "Game", [this](Engine::Scene&) {
        GameObject* starter = GameObject::Create("Starter");
        starter->AddComponent<Recorder>(&calls, "starter");
        calls.push_back("builder.objects");
        GameObject* view = GameObject::Create("View");
        view->AddComponent<Recorder>(&calls, "view1");
        view->AddComponent<Recorder>(&calls, "view2");
        calls.push_back("builder.done");
    });
    Engine::SceneManager::LoadScene(0);
    backend.Step(1);
    // The builder runs to its end before the first Awake. After that Awake and OnEnable go in
    // pairs, component by component, whereas Start, Update and LateUpdate are each a full pass
    // over all three components before the next begins.
    const std::vector<std::string> expected = {
        "builder.objects",  "builder.done",    "starter.Awake",  "starter.OnEnable", "view1.Awake",
        "view1.OnEnable",   "view2.Awake",     "view2.OnEnable", "starter.Start",    "view1.Start",
        "view2.Start",      "starter.Update",  "view1.Update",   "view2.Update",     "starter.LateUpdate",
        "view1.LateUpdate", "view2.LateUpdate"};
    EXPECT_EQ(calls, expected);
}

TEST_F(EngineTest, SwitchingOffAndDestroyingRunTheClosingCallbacks) {
    GameObject* parent = GameObject::Create("Parent");
    parent->AddComponent<Recorder>(&calls, "parent");
    GameObject* child = GameObject::Create("Child", parent);
    auto* childRecorder = child->AddComponent<Recorder>(&calls, "child");
    backend.Step(1);
    // Drops the wake-up and first-frame calls, so the lists below hold just what the switching
    // causes.
    calls.clear();

    parent->SetActive(false);
    // The child's own switch stays on and it is off merely through its parent, which is why it
    // comes back by itself when the parent does.
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_TRUE(child->ActiveSelf());
    backend.Step(1);  // nothing runs while off
    parent->SetActive(true);
    // The exact list also proves that the step in between recorded nothing, and that coming back
    // on repeats neither Awake nor Start.
    EXPECT_EQ(calls, (std::vector<std::string>{"parent.OnDisable", "child.OnDisable", "parent.OnEnable",
                                               "child.OnEnable"}));
    calls.clear();

    // Disabling the component leaves its object on. It also matters further down: a component that
    // is already disabled gets no second OnDisable when it is destroyed.
    childRecorder->SetEnabled(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"child.OnDisable"}));
    calls.clear();

    Engine::Destroy(parent);
    EXPECT_TRUE(calls.empty()) << "destruction waits for the end of the frame";
    backend.Step(1);
    // The suffix "Destroy" picks out the "OnDestroy" entries. The parent goes first, and the
    // disabled child is still told about its end.
    EXPECT_EQ(Only(calls, "Destroy"), (std::vector<std::string>{"parent.OnDestroy", "child.OnDestroy"}));
    EXPECT_EQ(Only(calls, "OnDisable"), (std::vector<std::string>{"parent.OnDisable"}));
    EXPECT_TRUE(Engine::SceneManager::ActiveScene().RootObjects().empty());
}

TEST_F(EngineTest, ComponentAddedToAnInactiveObjectWakesWhenItIsSwitchedOn) {
    GameObject* object = GameObject::Create("Late");
    object->SetActive(false);
    auto* recorder = object->AddComponent<Recorder>(&calls, "late");
    EXPECT_TRUE(calls.empty());
    recorder->SetEnabled(false);
    object->SetActive(true);
    // Awake depends on the object being on, while OnEnable, Start and Update also need the
    // component enabled. The disabled recorder therefore wakes and does nothing else.
    EXPECT_EQ(calls, (std::vector<std::string>{"late.Awake"}));
    backend.Step(1);
    EXPECT_EQ(calls.size(), 1u) << "a disabled component neither starts nor updates";
}

namespace {

// A view-like template: a component pointing at a renderer on a child.
class Holder : public Engine::Component {
public:
    Engine::SpriteRenderer* renderer = nullptr;
    // Has no handling in OnCloned, so it shows that a plain field reaches the copy without help.
    int setting = 0;
    int awakeCount = 0;

protected:
    void Awake() override { ++awakeCount; }
    // Swaps the pointer for its counterpart within the copied hierarchy. Any component holding a
    // reference into its own template needs the same step, or its copy would not refer to its own
    // child.
    void OnCloned(const Engine::CloneMap& map) override { renderer = map.Remap(renderer); }
};

}  // namespace

TEST_F(EngineTest, CopiesOfATemplateCarryChildrenSettingsAndTheirOwnReferences) {
    GameObject* templateObject = GameObject::Create("Tile");
    templateObject->SetActive(false);  // templates stay switched off, as a pool keeps them
    templateObject->SetLayer(6);
    templateObject->SetLocalScale({2, 2, 1});
    auto* holder = templateObject->AddComponent<Holder>();
    holder->setting = 7;
    GameObject* art = GameObject::Create("Art", templateObject);
    holder->renderer = art->AddComponent<Engine::SpriteRenderer>();
    holder->renderer->SetTint({1, 0, 0, 1});
    GameObject* hidden = GameObject::Create("Hidden", templateObject);
    hidden->SetActive(false);

    GameObject* parent = GameObject::Create("Pool");
    GameObject* copy = Engine::Instantiate(*templateObject, {3, 4, 0}, 0, parent);

    EXPECT_EQ(copy->Parent(), parent);
    EXPECT_FALSE(copy->ActiveSelf()) << "the copy keeps the template's switch";
    EXPECT_EQ(copy->Layer(), 6);
    EXPECT_EQ(copy->Position(), (Platform::Vec3{3, 4, 0}));
    ASSERT_EQ(copy->ChildCount(), 2u);
    // Both children are copied, the switched-off one included, and each keeps its own switch.
    EXPECT_FALSE(copy->Find("Hidden")->ActiveSelf());
    auto* copiedHolder = copy->GetComponent<Holder>();
    ASSERT_NE(copiedHolder, nullptr);
    EXPECT_EQ(copiedHolder->setting, 7);
    EXPECT_EQ(copiedHolder->renderer, copy->Find("Art")->GetComponent<Engine::SpriteRenderer>());
    EXPECT_EQ(copiedHolder->renderer->Tint(), (Platform::Color{1, 0, 0, 1}));
    EXPECT_EQ(copiedHolder->awakeCount, 0) << "an inactive copy has not woken";
    copy->SetActive(true);
    EXPECT_EQ(copiedHolder->awakeCount, 1);
    // The template was off before its Holder was added and was not switched on since, so waking
    // the copy must leave this count at 0.
    EXPECT_EQ(holder->awakeCount, 0);
}

TEST_F(EngineTest, WorldTransformFollowsParents) {
    GameObject* board = GameObject::Create("Board");
    board->SetLocalPosition({1, 2, 0});
    board->SetLocalScale({2, 2, 1});
    board->SetLocalRotation(90);
    GameObject* tile = GameObject::Create("Tile", board);
    tile->SetLocalPosition({1, 0, 0});
    // The board scales the tile's (1, 0) by 2 to (2, 0), turns it by 90 degrees to (0, 2) and adds
    // its own position (1, 2), which gives (1, 4).
    const Platform::Vec3 world = tile->Position();
    EXPECT_NEAR(world.x, 1.0f, 1e-5f);
    EXPECT_NEAR(world.y, 4.0f, 1e-5f);
    EXPECT_FLOAT_EQ(tile->LossyScale().x, 2.0f);
    tile->SetPosition({0, 0, 0});
    EXPECT_NEAR(tile->Position().x, 0.0f, 1e-5f);
    EXPECT_NEAR(tile->Position().y, 0.0f, 1e-5f);
    // Leaving the parent keeps the tile where it is in the world: its local position becomes the
    // world position (0, 0), and the factor 2 that came from the board moves into its own local
    // scale.
    tile->SetParent(nullptr);
    EXPECT_NEAR(tile->LocalPosition().x, 0.0f, 1e-5f);
    EXPECT_NEAR(tile->LocalPosition().y, 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(tile->LocalScale().x, 2.0f);
}

TEST_F(EngineTest, FindsComponentsByTypeInactiveOnlyOnRequest) {
    GameObject* root = GameObject::Create("Root");
    root->AddComponent<Engine::SpriteRenderer>();
    GameObject* off = GameObject::Create("Off", root);
    off->AddComponent<Engine::SpriteRenderer>();
    off->SetActive(false);
    EXPECT_EQ(root->GetComponentsInChildren<Engine::SpriteRenderer>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<Engine::SpriteRenderer>(true).size(), 2u);
    EXPECT_EQ(Engine::FindObjectsOfType<Engine::SpriteRenderer>(true).size(), 2u);
    // Just the root's renderer counts here: it matches through its base class, and the one on the
    // inactive object is skipped by default.
    EXPECT_EQ(Engine::FindObjectsOfType<Engine::Component>().size(), 1u) << "base types match too";
}
