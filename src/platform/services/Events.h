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
// both are. Handler lists are never edited in place: every change builds a new list and replaces
// the old one, so an invocation runs on the snapshot it started with.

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

template <typename... Args>
class HandlerList {
public:
    using Function = std::function<void(const Args&...)>;

    // Appends a handler that calls receiver->method(args...).
    template <typename Receiver, typename Method>
    requires std::is_member_function_pointer_v<Method>
    void Subscribe(Receiver* receiver, Method method) {
        Add(HandlerKey::Of(receiver, method),
            [receiver, method](const Args&... args) { (receiver->*method)(args...); });
    }
    // Removes the last occurrence of the equal handler; does nothing when there is none.
    template <typename Receiver, typename Method>
    requires std::is_member_function_pointer_v<Method>
    void Unsubscribe(Receiver* receiver, Method method) { Remove(HandlerKey::Of(receiver, method)); }

    // A plain callable identified by its receiver token alone.
    void Subscribe(const void* receiver, Function function) {
        Add(HandlerKey::OfReceiver(receiver), std::move(function));
    }
    void Unsubscribe(const void* receiver) { Remove(HandlerKey::OfReceiver(receiver)); }

    size_t Count() const { return handlers ? handlers->size() : 0; }

protected:
    struct Handler {
        HandlerKey Key;
        Function Call;
    };
    using List = std::vector<Handler>;

    std::shared_ptr<const List> Snapshot() const { return handlers; }

    // Runs every handler of the current snapshot in subscription order.
    void RunHandlers(const Args&... args) const {
        std::shared_ptr<const List> snapshot = handlers;
        if (!snapshot) {
            return;
        }
        for (const Handler& handler : *snapshot) {
            handler.Call(args...);
        }
    }

private:
    void Add(HandlerKey key, Function function) {
        auto next = handlers ? std::make_shared<List>(*handlers) : std::make_shared<List>();
        next->push_back(Handler{key, std::move(function)});
        handlers = std::move(next);
    }

    void Remove(const HandlerKey& key) {
        if (!handlers) {
            return;
        }
        for (size_t i = handlers->size(); i-- > 0;) {
            if ((*handlers)[i].Key == key) {
                auto next = std::make_shared<List>(*handlers);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                handlers = next->empty() ? nullptr : std::shared_ptr<const List>(std::move(next));
                return;
            }
        }
    }

    std::shared_ptr<const List> handlers;
};

}  // namespace EventDetail

// A multicast notification with no payload (SimpleEvent<>) or one payload value (SimpleEvent<T>).
template <typename T = void>
class SimpleEvent : public EventDetail::HandlerList<T> {
public:
    // The payload is taken by value, so a handler that changes the payload's source (a model cell,
    // say) cannot change what the later handlers receive.
    void Invoke(T data) const { this->RunHandlers(data); }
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
        auto snapshot = Snapshot();
        wasInvoked = true;
        if (!snapshot) {
            return;
        }
        for (const auto& handler : *snapshot) {
            handler.Call();
        }
    }
    bool WasInvoked() const { return wasInvoked; }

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
        auto snapshot = OnChangedEvent;
        variable = std::move(value);
        snapshot.Invoke(variable);
    }

    SimpleEvent<T> OnChangedEvent;

private:
    T variable;
};

// Keeps one subscription alive and removes the equal handler when it goes away. It holds the
// notification weakly: once the notification is gone (the hubs were rebuilt) there is nothing to do.
class ScopedSubscription {
public:
    ScopedSubscription() = default;
    template <typename Event, typename Receiver, typename Method>
    ScopedSubscription(const std::shared_ptr<Event>& event, Receiver* receiver, Method method) {
        event->Subscribe(receiver, method);
        std::weak_ptr<Event> weak = event;
        disconnect = [weak, receiver, method] {
            if (auto alive = weak.lock()) {
                alive->Unsubscribe(receiver, method);
            }
        };
    }
    ~ScopedSubscription() { Reset(); }
    ScopedSubscription(ScopedSubscription&& other) noexcept : disconnect(std::move(other.disconnect)) {
        other.disconnect = nullptr;
    }
    ScopedSubscription& operator=(ScopedSubscription&& other) noexcept {
        if (this != &other) {
            Reset();
            disconnect = std::move(other.disconnect);
            other.disconnect = nullptr;
        }
        return *this;
    }
    ScopedSubscription(const ScopedSubscription&) = delete;
    ScopedSubscription& operator=(const ScopedSubscription&) = delete;

    void Reset() {
        if (disconnect) {
            auto run = std::move(disconnect);
            disconnect = nullptr;
            run();
        }
    }

private:
    std::function<void()> disconnect;
};
