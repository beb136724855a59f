#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

// Notification primitives. A handler is a receiver plus an operation; two handlers are equal when
// both are. A list is edited in place unless an invocation is running on it: then the change goes to
// a fresh copy and the invocation finishes on the list it started with. Main thread only (the counts
// are not atomic), like all game logic; an empty list may be invoked anywhere.

namespace EventDetail {

// Identity of a handler: the receiver and the operation (a member function pointer, compared by
// its bytes and type), or a receiver alone for handlers given as plain callables.
struct HandlerKey {
    const void* Receiver = nullptr;
    const std::type_info* OperationType = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> Operation{};

    template <typename Method>
    static HandlerKey Of(const void* receiver, Method method) {
        static_assert(sizeof(Method) <= sizeof(Operation), "member function pointer too large");
        HandlerKey key;
        key.Receiver = receiver;
        key.OperationType = &typeid(Method);
        std::memcpy(key.Operation.data(), &method, sizeof(Method));
        return key;
    }

    static HandlerKey OfReceiver(const void* receiver) {
        HandlerKey key;
        key.Receiver = receiver;
        key.OperationType = &typeid(void);
        return key;
    }

    bool operator==(const HandlerKey& other) const {
        return Receiver == other.Receiver && *OperationType == *other.OperationType &&
               Operation == other.Operation;
    }
};

// The link between a scoped subscription and its handler: once the subscription is gone the handler
// never runs again, not even from an invocation already under way.
struct HandlerToken {
    bool Live = true;
};

template <typename... Args>
class HandlerList {
public:
    using Function = std::function<void(const Args&...)>;

    HandlerList() = default;
    // A copy carries the handlers as they are now. Scoped subscriptions stay tied to the original:
    // they leave it, not the copy (their handlers in the copy stop running all the same).
    HandlerList(const HandlerList& other) : block(other.block ? new Block{other.block->Items} : nullptr) {}
    HandlerList& operator=(const HandlerList& other) {
        if (this != &other) {
            Block* copy = other.block ? new Block{other.block->Items} : nullptr;
            Release(block);
            block = copy;
        }
        return *this;
    }
    ~HandlerList() { Release(block); }

    // Appends a handler that calls receiver->method(args...).
    template <typename Receiver, typename Method>
    requires std::is_member_function_pointer_v<Method>
    void Subscribe(Receiver* receiver, Method method) {
        Add(Member(HandlerKey::Of(receiver, method), &CallMember<Receiver, Method>, nullptr));
    }
    // Removes the last occurrence of the equal handler; does nothing when there is none.
    template <typename Receiver, typename Method>
    requires std::is_member_function_pointer_v<Method>
    void Unsubscribe(Receiver* receiver, Method method) { Remove(HandlerKey::Of(receiver, method)); }

    // A plain callable identified by its receiver token alone.
    void Subscribe(const void* receiver, Function function) {
        Add(Callable(HandlerKey::OfReceiver(receiver), std::move(function), nullptr));
    }
    void Unsubscribe(const void* receiver) { Remove(HandlerKey::OfReceiver(receiver)); }

    size_t Count() const { return block ? block->Items.size() : 0; }

    // For ScopedSubscription: a handler known by its token rather than by receiver and operation, so
    // two scoped subscriptions of the same handler leave one each.
    template <typename Receiver, typename Method>
    requires std::is_member_function_pointer_v<Method>
    void SubscribeScoped(std::shared_ptr<HandlerToken> token, Receiver* receiver, Method method) {
        Add(Member(HandlerKey::Of(receiver, method), &CallMember<Receiver, Method>, std::move(token)));
    }
    void SubscribeScoped(std::shared_ptr<HandlerToken> token, const void* receiver, Function function) {
        Add(Callable(HandlerKey::OfReceiver(receiver), std::move(function), std::move(token)));
    }
    void UnsubscribeScoped(const HandlerToken* token) {
        RemoveWhere([token](const Handler& handler) { return handler.Token.get() == token; });
    }
    // Alive exactly as long as this list; a scoped subscription holds it weakly to know whether the
    // list it joined still exists.
    std::weak_ptr<const void> Lifetime() {
        if (!lifetime) {
            lifetime = std::make_shared<char>();
        }
        return lifetime;
    }

protected:
    struct Handler {
        HandlerKey Key;
        // A member handler calls through Key (no callable to copy); a plain one through Call.
        void (*Run)(const Handler&, const Args&...) = nullptr;
        Function Call;
        std::shared_ptr<HandlerToken> Token;  // null for plain subscriptions

        bool Runs() const { return !Token || Token->Live; }
    };

    // Runs every handler the list has now, in subscription order. The list is held here, so a
    // handler may drop the notification itself (the hubs rebuilt inside a handler), and changes made
    // by handlers go to a copy: one that joins is not run by this invocation, a plain one that leaves
    // still is (a scoped subscription that leaves is not: its token says so).
    void RunHandlers(const Args&... args) const {
        Block* current = block;
        if (!current) {
            return;
        }
        ++current->Holders;
        struct Hold {
            Block* held;
            ~Hold() { Release(held); }
        } hold{current};
        const Handler* handler = current->Items.data();
        const Handler* end = handler + current->Items.size();
        for (; handler != end; ++handler) {
            if (handler->Runs()) {
                handler->Run(*handler, args...);
            }
        }
    }

private:
    using List = std::vector<Handler>;
    // The handlers and how many hold them: the list itself and every invocation under way.
    struct Block {
        List Items;
        size_t Holders = 1;
    };

    static void Release(Block* held) {
        if (held && --held->Holders == 0) {
            delete held;
        }
    }

    template <typename Receiver, typename Method>
    static void CallMember(const Handler& handler, const Args&... args) {
        Method method;
        std::memcpy(&method, handler.Key.Operation.data(), sizeof(Method));
        auto* receiver = static_cast<Receiver*>(const_cast<void*>(handler.Key.Receiver));
        (receiver->*method)(args...);
    }
    static void CallFunction(const Handler& handler, const Args&... args) { handler.Call(args...); }

    static Handler Member(const HandlerKey& key, void (*run)(const Handler&, const Args&...),
                          std::shared_ptr<HandlerToken> token) {
        return Handler{key, run, nullptr, std::move(token)};
    }
    static Handler Callable(const HandlerKey& key, Function function, std::shared_ptr<HandlerToken> token) {
        return Handler{key, &CallFunction, std::move(function), std::move(token)};
    }

    // The list to change: this one, or a copy of it while an invocation holds it.
    List& Writable() {
        if (!block) {
            block = new Block{};
        } else if (block->Holders > 1) {
            Block* copy = new Block{block->Items};
            --block->Holders;  // the invocations still hold it; the last one to end frees it
            block = copy;
        }
        return block->Items;
    }

    void Add(Handler handler) { Writable().push_back(std::move(handler)); }

    void Remove(const HandlerKey& key) {
        RemoveWhere([&key](const Handler& handler) { return handler.Key == key; });
    }

    // Removes the last handler that matches.
    template <typename Predicate>
    void RemoveWhere(Predicate matches) {
        if (!block) {
            return;
        }
        for (size_t i = block->Items.size(); i-- > 0;) {
            if (matches(block->Items[i])) {
                List& items = Writable();
                items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    }

    Block* block = nullptr;
    std::shared_ptr<char> lifetime;
};

}  // namespace EventDetail

// A multicast notification with no payload (SimpleEvent<>) or one payload value (SimpleEvent<T>).
template <typename T = void>
class SimpleEvent : public EventDetail::HandlerList<T> {
public:
    // The payload is taken by value, so a handler that changes the payload's source (a model cell,
    // say) cannot change what the later handlers receive.
    void Invoke(T data) const { this->RunHandlers(data); }
    // Without the copy, for a payload its owner leaves unchanged until the last handler has run.
    void InvokeShared(const T& data) const { this->RunHandlers(data); }
};

template <>
class SimpleEvent<void> : public EventDetail::HandlerList<> {
public:
    void Invoke() const { RunHandlers(); }
};

// A parameterless notification that fires at most once in its life. The first Invoke uses up the
// firing even when nobody listens.
class OnceEvent : public EventDetail::HandlerList<> {
public:
    void Invoke() {
        if (wasInvoked) {
            return;
        }
        wasInvoked = true;
        RunHandlers();
    }
    bool WasInvoked() const { return wasInvoked; }
    // Ready to be raised once more, its handlers kept (a run reset for another game).
    void Rearm() { wasInvoked = false; }

private:
    bool wasInvoked = false;
};

// A value that notifies its observers on every write, also of the value it already holds.
template <typename T>
class ObservableValue {
public:
    explicit ObservableValue(T initial) : variable(std::move(initial)) {}

    const T& Value() const { return variable; }
    void SetValue(T value) {
        // Observers that join while the handlers run are not called for this write.
        variable = std::move(value);
        OnChangedEvent.Invoke(variable);
    }

    SimpleEvent<T> OnChangedEvent;

private:
    T variable;
};

// One subscription that ends when this object goes: keep it as a member of the receiver, so it
// cannot outlive it. Once it is reset or destroyed its handler never runs again, also not in an
// invocation already under way (a handler that destroys another receiver is safe). It holds the
// notification weakly: when the notification went first (the hubs were rebuilt) there is nothing to
// leave.
class ScopedSubscription {
public:
    ScopedSubscription() = default;

    // receiver->method(payload) for every invocation of `event`.
    template <typename... Args, typename Receiver, typename Method>
    requires std::is_member_function_pointer_v<Method> ScopedSubscription(
        EventDetail::HandlerList<Args...>& event, Receiver* receiver, Method method) {
        auto token = std::make_shared<EventDetail::HandlerToken>();
        event.SubscribeScoped(token, receiver, method);
        Link(event, std::move(token));
    }
    template <typename Event, typename Receiver, typename Method>
    requires std::is_member_function_pointer_v<Method> ScopedSubscription(const std::shared_ptr<Event>& event,
                                                                          Receiver* receiver, Method method)
        : ScopedSubscription(*event, receiver, method) {}

    // A plain callable; whatever it captures must live as long as this subscription.
    template <typename... Args>
    ScopedSubscription(EventDetail::HandlerList<Args...>& event,
                       typename EventDetail::HandlerList<Args...>::Function function) {
        auto token = std::make_shared<EventDetail::HandlerToken>();
        event.SubscribeScoped(token, token.get(), std::move(function));
        Link(event, std::move(token));
    }
    template <typename Event>
    ScopedSubscription(const std::shared_ptr<Event>& event, typename Event::Function function)
        : ScopedSubscription(*event, std::move(function)) {}

    ~ScopedSubscription() { Reset(); }
    ScopedSubscription(ScopedSubscription&& other) noexcept { Take(other); }
    ScopedSubscription& operator=(ScopedSubscription&& other) noexcept {
        if (this != &other) {
            Reset();
            Take(other);
        }
        return *this;
    }
    ScopedSubscription(const ScopedSubscription&) = delete;
    ScopedSubscription& operator=(const ScopedSubscription&) = delete;

    // Leaves now; safe to call again, and from inside the handler itself.
    void Reset() {
        if (token) {
            token->Live = false;
            token.reset();
        }
        if (leave) {
            auto* run = leave;
            leave = nullptr;
            if (!alive.expired()) {
                run(list, key);
            }
            alive.reset();
        }
    }
    bool IsActive() const { return token != nullptr; }

private:
    template <typename... Args>
    void Link(EventDetail::HandlerList<Args...>& event, std::shared_ptr<EventDetail::HandlerToken> live) {
        token = std::move(live);
        alive = event.Lifetime();
        list = &event;
        key = token.get();
        leave = [](void* joined, const EventDetail::HandlerToken* left) {
            static_cast<EventDetail::HandlerList<Args...>*>(joined)->UnsubscribeScoped(left);
        };
    }
    void Take(ScopedSubscription& other) {
        token = std::move(other.token);
        alive = std::move(other.alive);
        list = other.list;
        key = other.key;
        leave = other.leave;
        other.leave = nullptr;
    }

    std::shared_ptr<EventDetail::HandlerToken> token;
    // The list joined, while it lives, and how to leave it.
    std::weak_ptr<const void> alive;
    void* list = nullptr;
    const EventDetail::HandlerToken* key = nullptr;
    void (*leave)(void*, const EventDetail::HandlerToken*) = nullptr;
};

// The subscriptions of one receiver. As a member of the receiver it ends with it; Clear leaves them
// all at once (a receiver that follows a new run of the game).
class SubscriptionSet {
public:
    template <typename... Args>
    void Add(Args&&... args) {
        items.emplace_back(std::forward<Args>(args)...);
    }
    void Clear() { items.clear(); }
    size_t Size() const { return items.size(); }

private:
    std::vector<ScopedSubscription> items;
};
