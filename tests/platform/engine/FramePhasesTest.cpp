// The frame's lists kept as components change (start queue, update list, shown sprites, root
// canvases, components by class) must give what a walk of the scene in creation order would.

#include <functional>

#include "EngineFixture.h"

using Engine::GameObject;

namespace {

// Notes its Start and Update as "name.Call" and runs an action in them once.
class Actor : public Engine::Component {
public:
    Actor(std::vector<std::string>* calls, std::string name) : calls(calls), name(std::move(name)) {}

    // Both actions are empty by default and are dropped once run, so a test sets them again for
    // each frame in which it wants something to happen.
    std::function<void()> onStart;
    std::function<void()> onUpdate;

protected:
    void Start() override {
        calls->push_back(name + ".Start");
        Run(onStart);
    }
    void Update() override {
        calls->push_back(name + ".Update");
        Run(onUpdate);
    }

private:
    // The action is moved to a local and the member cleared before the call, because the action
    // may destroy the very component that holds it. The local keeps the running function alive,
    // and nothing of the component is touched afterwards. The explicit clear is needed as a
    // moved-from std::function is not guaranteed to be empty.
    static void Run(std::function<void()>& action) {
        if (action) {
            std::function<void()> once = std::move(action);
            action = nullptr;
            once();
        }
    }
    std::vector<std::string>* calls;
    std::string name;
};

// Has only a LateUpdate: its empty Update must not cost it the LateUpdate.
class LateOnly : public Engine::Component {
public:
    int lateUpdates = 0;

protected:
    void LateUpdate() override { ++lateUpdates; }
};

// Adds nothing of its own: it exists so that a search for Recorder has a derived class to find.
// Its default constructor leaves the list null, so it notes no calls.
class DerivedRecorder : public Recorder {};

}  // namespace

TEST_F(EngineTest, ComponentsEnabledByAStartStartInThatPassOnlyWhenMadeLater) {
    auto* first = GameObject::Create("First")->AddComponent<Actor>(&calls, "first");
    auto* second = GameObject::Create("Second")->AddComponent<Actor>(&calls, "second");
    auto* third = GameObject::Create("Third")->AddComponent<Actor>(&calls, "third");
    // Switched off before the first step, so these two have not started and still owe a Start when
    // they are enabled.
    first->SetEnabled(false);
    third->SetEnabled(false);
    second->onStart = [first, third] {
        first->SetEnabled(true);  // made earlier: waits for the next frame's start phase
        third->SetEnabled(true);  // made later: starts now, after second
    };
    backend.Step(1);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"second.Start", "third.Start", "second.Update", "third.Update"}));
    calls.clear();
    // The start phase comes before the updates, so first gets both calls in this frame and then
    // takes its place by creation order, ahead of second, although it was enabled last.
    backend.Step(1);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"first.Start", "first.Update", "second.Update", "third.Update"}));
}

TEST_F(EngineTest, UpdatesFollowCreationOrderWhileComponentsComeAndGo) {
    auto* a = GameObject::Create("A")->AddComponent<Actor>(&calls, "a");
    auto* b = GameObject::Create("B")->AddComponent<Actor>(&calls, "b");
    auto* c = GameObject::Create("C")->AddComponent<Actor>(&calls, "c");
    auto* d = GameObject::Create("D")->AddComponent<Actor>(&calls, "d");
    backend.Step(1);
    // All four have started by now, so switching a and d back on brings Updates but no second
    // Start.
    a->SetEnabled(false);
    d->SetEnabled(false);
    calls.clear();

    Actor* made = nullptr;
    // Runs in the middle of the update pass, with a already passed over and c and d still to come,
    // so each line changes the list on a different side of the current position.
    b->onUpdate = [&] {
        a->SetEnabled(true);                    // earlier than b: its next Update is next frame
        d->SetEnabled(true);                    // later than b: updated in this pass
        Engine::DestroyImmediate(&c->Owner());  // gone before its turn
        made = GameObject::Create("E")->AddComponent<Actor>(&calls, "e");  // first Update next frame
    };
    backend.Step(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"b.Update", "d.Update"}))
        << "a component made during Update starts and updates in the next frame";
    calls.clear();
    backend.Step(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"e.Start", "a.Update", "b.Update", "d.Update", "e.Update"}));
    // Shows that the action really ran, since made is set nowhere else.
    ASSERT_NE(made, nullptr);

    // A component that destroys itself in its Update does not stop the others.
    calls.clear();
    // The lambda holds its own copy of the pointer. The call is noted before the action runs, so
    // a.Update still appears in the list, followed by the three others.
    a->onUpdate = [a] { Engine::DestroyImmediate(a); };
    backend.Step(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Update", "b.Update", "d.Update", "e.Update"}));
}

TEST_F(EngineTest, AComponentWithOnlyALateUpdateKeepsGettingIt) {
    GameObject* object = GameObject::Create("Late");
    auto* late = object->AddComponent<LateOnly>();
    backend.Step(3);
    EXPECT_EQ(late->lateUpdates, 3);
    object->SetActive(false);
    backend.Step(1);
    object->SetActive(true);
    backend.Step(2);
    // Three frames on, one off and two on again make 3 + 0 + 2 = 5.
    EXPECT_EQ(late->lateUpdates, 5) << "switched off for one frame";
    // A copy of its class is known to have no Update, and still gets its LateUpdate.
    auto* copy = Engine::Instantiate(*object)->GetComponent<LateOnly>();
    // Taken as the starting point, so the check holds whether or not the copy begins with the
    // original's count.
    const int copied = copy->lateUpdates;
    backend.Step(1);
    EXPECT_EQ(copy->lateUpdates, copied + 1);
}

TEST_F(EngineTest, SpritesAreDrawnBySortOrderThenCreationOrderAsOrdersChange) {
    backend.SetKeepDrawList(true);
    std::vector<Engine::SpriteRenderer*> sprites;
    for (const char* name : {"a", "b", "c", "d"}) {
        auto* sprite = GameObject::Create(name)->AddComponent<Engine::SpriteRenderer>();
        sprite->SetSprite(std::string("tiles/") + name + ".svg");
        sprites.push_back(sprite);
    }
    auto drawn = [this] {
        std::string order;
        for (const auto& draw : backend.LastDrawList().Sprites) {
            // Index 6 is the first character after "tiles/", so "tiles/a.svg" gives "a" and the
            // whole draw list reads as one short word.
            order += draw.Asset.substr(6, 1);
        }
        return order;
    };
    backend.Step(1);
    EXPECT_EQ(drawn(), "abcd");
    // Only a and c change: c at -1 goes first and a at 2 last, while b and d stay equal and keep
    // their creation order, giving "cbda".
    sprites[0]->SortOrder = 2;
    sprites[2]->SortOrder = -1;
    backend.Step(1);
    EXPECT_EQ(drawn(), "cbda");
    // Hides one sprite through its object and the other through its component; both ways must take
    // it out of the list.
    sprites[1]->Owner().SetActive(false);
    sprites[3]->SetEnabled(false);
    backend.Step(1);
    EXPECT_EQ(drawn(), "ca");
    sprites[1]->Owner().SetActive(true);
    sprites[3]->SetEnabled(true);
    // Now c ties with a at 2. It comes after a because it was created later, and the two sprites
    // just shown again return to their old places.
    sprites[2]->SortOrder = 2;
    backend.Step(1);
    EXPECT_EQ(drawn(), "bdac") << "equal orders in creation order, whenever they were shown again";
    Engine::DestroyImmediate(&sprites[0]->Owner());
    backend.Step(1);
    EXPECT_EQ(drawn(), "bdc");
}

TEST_F(EngineTest, RootCanvasesAreDrawnBySortOrderThenHierarchyOrder) {
    backend.SetKeepDrawList(true);
    // Gives each canvas one stretched label carrying the canvas's name, so the texts in the UI
    // draw list show the order in which the canvases were drawn.
    auto addCanvas = [](const char* name, GameObject* parent = nullptr) {
        GameObject* object = GameObject::Create(name, parent);
        object->AddComponent<Engine::Canvas>();
        GameObject* child = GameObject::Create(std::string(name) + "Text", object);
        child->AddComponent<Engine::RectTransform>()->Stretch();
        child->AddComponent<Engine::Label>()->SetText(name);
        return object;
    };
    GameObject* hud = addCanvas("hud");
    GameObject* popup = addCanvas("popup");
    GameObject* nested = addCanvas("nested", popup);
    auto drawn = [this] {
        std::vector<std::string> texts;
        for (const auto& draw : backend.LastDrawList().Ui) {
            texts.push_back(draw.Text);
        }
        return texts;
    };
    backend.Step(1);
    EXPECT_EQ(drawn(), (std::vector<std::string>{"hud", "popup", "nested"}))
        << "a nested canvas draws with its root";

    hud->GetComponent<Engine::Canvas>()->SortOrder = 5;
    backend.Step(1);
    EXPECT_EQ(drawn(), (std::vector<std::string>{"popup", "nested", "hud"}));

    // Puts the sort orders level again, so the unchanged result now has to come from the
    // hierarchy: without this line the 5 on hud would explain it.
    hud->GetComponent<Engine::Canvas>()->SortOrder = 0;
    Engine::DontDestroyOnLoad(popup);  // the surviving objects come first in hierarchy order
    backend.Step(1);
    EXPECT_EQ(drawn(), (std::vector<std::string>{"popup", "nested", "hud"}));

    nested->SetParent(nullptr);  // a root canvas of its own now, last among the surviving objects
    // Switching popup off removes its text, but nested no longer hangs under it and is still
    // drawn.
    popup->GetComponent<Engine::Canvas>()->SetEnabled(false);
    backend.Step(1);
    EXPECT_EQ(drawn(), (std::vector<std::string>{"nested", "hud"}));
}

TEST_F(EngineTest, ComponentsOfATypeAreFoundWithoutAWalkInactiveOnesIncluded) {
    GameObject* parent = GameObject::Create("Parent");
    auto* plain = parent->AddComponent<Recorder>();
    GameObject* child = GameObject::Create("Child", parent);
    auto* derived = child->AddComponent<DerivedRecorder>();
    // Makes the child inactive in the hierarchy too, so both components must be found while
    // switched off.
    parent->SetActive(false);
    auto found = Engine::ComponentsOfType<Recorder>();
    // Both lists are sorted by address because the order of the results is not part of what is
    // checked here.
    std::sort(found.begin(), found.end());
    std::vector<Recorder*> expected{plain, derived};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(found, expected);
    EXPECT_EQ(Engine::ComponentsOfType<DerivedRecorder>(), (std::vector<DerivedRecorder*>{derived}));
    EXPECT_TRUE(Engine::ComponentsOfType<Engine::Camera>().empty());

    // Removes just the component; its object and the child stay, so the derived one is still found
    // until the parent goes and takes the child with it.
    Engine::DestroyImmediate(plain);
    EXPECT_EQ(Engine::ComponentsOfType<Recorder>(), (std::vector<Recorder*>{derived}));
    Engine::DestroyImmediate(parent);
    EXPECT_TRUE(Engine::ComponentsOfType<Recorder>().empty());
}
