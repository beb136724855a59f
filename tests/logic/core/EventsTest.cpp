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

// The edges of scoped subscriptions: receivers that go while a notification runs, listeners that come
// and go during an invocation, notifications that go before their listeners.
namespace {

struct Listener {
    std::vector<std::string>* calls;
    std::string name;
    ScopedSubscription subscription;
    void Hit() { calls->push_back(name); }
};

}  // namespace

TEST(ScopedSubscription, AReceiverDestroyedByAnEarlierHandlerIsNotCalledInTheSameInvocation) {
    std::vector<std::string> calls;
    SimpleEvent<> event;
    auto doomed = std::make_unique<Listener>(Listener{&calls, "doomed", {}});
    ScopedSubscription killer(event, std::function<void()>([&] {
                                  calls.push_back("killer");
                                  doomed.reset();  // its subscription goes with it
                              }));
    doomed->subscription = ScopedSubscription(event, doomed.get(), &Listener::Hit);
    event.Invoke();  // under AddressSanitizer a call into the freed receiver would fail here
    EXPECT_EQ(calls, (std::vector<std::string>{"killer"}));
    EXPECT_EQ(event.Count(), 1u);

    // A plain unsubscription keeps the snapshot rule: the later handler still runs this time.
    calls.clear();
    Recorder late{&calls, "late"};
    SimpleEvent<> plain;
    plain.Subscribe(&calls, [&] { plain.Unsubscribe(&late, &Recorder::Hit); });
    plain.Subscribe(&late, &Recorder::Hit);
    plain.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"late"}));
}

TEST(ScopedSubscription, ListenersJoiningOrLeavingDuringAnInvocationChangeOnlyTheNextOne) {
    std::vector<std::string> calls;
    SimpleEvent<int> event;
    std::vector<ScopedSubscription> joined;
    ScopedSubscription self;
    self =
        ScopedSubscription(event, std::function<void(const int&)>([&](const int& v) {
                               calls.push_back("self:" + std::to_string(v));
                               self.Reset();  // leaving from inside its own handler
                               joined.emplace_back(event, std::function<void(const int&)>([&](const int& w) {
                                                       calls.push_back("joined:" + std::to_string(w));
                                                   }));
                           }));
    ScopedSubscription after(event, std::function<void(const int&)>([&](const int& v) {
                                 calls.push_back("after:" + std::to_string(v));
                             }));
    event.Invoke(1);
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"self:1", "after:1", "after:2", "joined:2"}));
    EXPECT_FALSE(self.IsActive());
}

TEST(ScopedSubscription, TwoSubscriptionsOfOneHandlerLeaveOneEach) {
    std::vector<std::string> calls;
    Recorder a{&calls, "a"};
    SimpleEvent<> event;
    ScopedSubscription first(event, &a, &Recorder::Hit);
    {
        ScopedSubscription second(event, &a, &Recorder::Hit);
        event.Invoke();
    }
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "a", "a"}));

    // Moved: the new owner keeps the subscription, the old one leaves nothing behind.
    calls.clear();
    ScopedSubscription moved = std::move(first);
    EXPECT_FALSE(first.IsActive());
    first.Reset();
    event.Invoke();
    moved.Reset();
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
}

TEST(ScopedSubscription, ANotificationThatGoesFirstOrDuringItsOwnInvocationIsSafe) {
    std::vector<std::string> calls;
    Recorder a{&calls, "a"};
    ScopedSubscription outliving;
    {
        SimpleEvent<> member;  // an event that is not shared, such as a member of a session
        outliving = ScopedSubscription(member, &a, &Recorder::Hit);
        member.Invoke();
    }
    outliving.Reset();  // the event is gone: nothing to leave, nothing touched

    // A handler drops the last owner of the notification it is run by (hubs rebuilt mid-event).
    auto hub = std::make_shared<SimpleEvent<>>();
    ScopedSubscription dropper(hub, std::function<void()>([&] {
                                   calls.push_back("drop");
                                   hub.reset();
                               }));
    ScopedSubscription later(hub, &a, &Recorder::Hit);
    auto keep = hub;  // the invocation below runs on this owner, which the handler does not touch
    hub->Invoke();
    keep.reset();
    dropper.Reset();
    later.Reset();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "drop", "a"}));

    // An observable value's snapshot copy still honours a subscription that left.
    calls.clear();
    ObservableValue<int> value(0);
    ScopedSubscription watcher(value.OnChangedEvent, &a, &Recorder::Value);
    ScopedSubscription stopper(value.OnChangedEvent,
                               std::function<void(const int&)>([&](const int&) { watcher.Reset(); }));
    value.SetValue(1);
    value.SetValue(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:1"}));
}

TEST(SimpleEvent, HandlersJoiningInNumbersDuringAnInvocationRunFromTheNextOne) {
    // Enough joiners to move the list's storage while the first handler is still running; a nested
    // invocation sees them, the outer one does not.
    std::vector<std::string> calls;
    SimpleEvent<int> event;
    std::vector<Recorder> joiners;
    joiners.reserve(40);
    for (int i = 0; i < 40; ++i) {
        joiners.push_back(Recorder{&calls, "j" + std::to_string(i)});
    }
    int token = 0;
    event.Subscribe(&token, [&](const int& v) {
        calls.push_back("first:" + std::to_string(v));
        if (v == 1) {
            for (auto& joiner : joiners) {
                event.Subscribe(&joiner, &Recorder::Value);
            }
            event.Unsubscribe(&token);
            event.Invoke(2);
        }
    });
    Recorder last{&calls, "last"};
    event.Subscribe(&last, &Recorder::Value);
    event.Invoke(1);
    ASSERT_EQ(calls.size(), 43u);
    EXPECT_EQ(calls[0], "first:1");
    EXPECT_EQ(calls[1], "last:2");  // the nested invocation: "first" has left, the joiners follow
    EXPECT_EQ(calls[2], "j0:2");
    EXPECT_EQ(calls[42], "last:1");  // the outer invocation ends on the list it began with
    EXPECT_EQ(event.Count(), 41u);
}
