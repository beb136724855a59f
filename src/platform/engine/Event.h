#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

// Identifies one added listener, so it can be removed again. 0 means none.
using ListenerId = std::uint64_t;

// A list of listeners of the engine's own controls (button clicks, end of editing). Listeners run in
// the order they were added, on a snapshot: adding or removing during a run affects the next run.
template <typename... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    ListenerId AddListener(Listener listener) {
        const ListenerId id = ++lastId;
        auto copy = std::make_shared<std::vector<Entry>>(*entries);
        copy->push_back({id, std::move(listener)});
        entries = std::move(copy);
        return id;
    }
    // Unknown ids are ignored.
    void RemoveListener(ListenerId id) {
        auto copy = std::make_shared<std::vector<Entry>>();
        for (const Entry& entry : *entries) {
            if (entry.Id != id) {
                copy->push_back(entry);
            }
        }
        entries = std::move(copy);
    }
    void RemoveAllListeners() { entries = std::make_shared<std::vector<Entry>>(); }
    size_t ListenerCount() const { return entries->size(); }

    void Invoke(Args... args) const {
        const std::shared_ptr<const std::vector<Entry>> snapshot = entries;
        for (const Entry& entry : *snapshot) {
            entry.Call(args...);
        }
    }

private:
    struct Entry {
        ListenerId Id;
        Listener Call;
    };
    std::shared_ptr<std::vector<Entry>> entries = std::make_shared<std::vector<Entry>>();
    ListenerId lastId = 0;
};

}  // namespace Engine
