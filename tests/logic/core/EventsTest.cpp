#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/Events.h"

namespace {

struct Recorder {
    std::vector<std::string>* calls;
    std::string name;
    void Hit() { calls->push_back(name); }
    void Value(const int& v) { calls->push_back(name + ":" + std::to_string(v)); }
};

}  // namespace

TEST(SimpleEvent, RunsHandlersInSubscriptionOrderAndTwiceWhenSubscribedTwice) {
    std::vector<std::string> calls;
    Recorder a{&calls, "a"};
    Recorder b{&calls, "b"};
    SimpleEvent<> event;
    event.Invoke();  // nobody listens: nothing happens
    event.Subscribe(&a, &Recorder::Hit);
    event.Subscribe(&b, &Recorder::Hit);
    event.Subscribe(&a, &Recorder::Hit);
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a"}));

    // One unsubscription removes the last occurrence only; an unknown handler changes nothing.
    calls.clear();
    event.Unsubscribe(&a, &Recorder::Hit);
    Recorder stranger{&calls, "x"};
    event.Unsubscribe(&stranger, &Recorder::Hit);
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
}

TEST(SimpleEvent, AHandlerChangingTheListAffectsOnlyLaterInvocations) {
    std::vector<std::string> calls;
    SimpleEvent<int> event;
    Recorder late{&calls, "late"};
    Recorder added{&calls, "added"};
    int token = 0;
    event.Subscribe(&token, [&](const int&) {
        calls.push_back("first");
        event.Unsubscribe(&late, &Recorder::Value);
        event.Subscribe(&added, &Recorder::Value);
    });
    event.Subscribe(&late, &Recorder::Value);
    event.Invoke(7);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "late:7"}));
    calls.clear();
    event.Unsubscribe(&token);
    event.Invoke(8);
    EXPECT_EQ(calls, (std::vector<std::string>{"added:8"}));
}

TEST(OnceEvent, FiresOnceEvenWhenTheFirstInvokeHadNoListener) {
    std::vector<std::string> calls;
    Recorder a{&calls, "a"};
    OnceEvent used;
    used.Invoke();
    used.Subscribe(&a, &Recorder::Hit);
    used.Invoke();
    EXPECT_TRUE(calls.empty());

    OnceEvent fresh;
    fresh.Subscribe(&a, &Recorder::Hit);
    fresh.Invoke();
    fresh.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
}

TEST(ObservableValue, NotifiesEveryWriteWithTheNewValueButNotConstruction) {
    std::vector<std::string> calls;
    Recorder a{&calls, "a"};
    ObservableValue<int> value(5);
    value.OnChangedEvent.Subscribe(&a, &Recorder::Value);
    EXPECT_TRUE(calls.empty());
    value.SetValue(5);
    value.SetValue(6);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:5", "a:6"}));
    EXPECT_EQ(value.Value(), 6);
}

TEST(ScopedSubscription, LeavesOnDestructionAndOutlivesTheNotificationSafely) {
    std::vector<std::string> calls;
    Recorder a{&calls, "a"};
    auto event = std::make_shared<SimpleEvent<>>();
    {
        ScopedSubscription subscription(event, &a, &Recorder::Hit);
        event->Invoke();
    }
    event->Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));

    ScopedSubscription outliving(event, &a, &Recorder::Hit);
    event.reset();  // the hub was rebuilt; leaving later must not touch the old notification
    outliving.Reset();
    SUCCEED();
}
