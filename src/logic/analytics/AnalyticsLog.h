#pragma once

#include <functional>
#include <string>

// The game's analytics events. Only one is sent: a won level. The client that stores and sends the
// events registers itself as the sink; with none, events go nowhere.
class AnalyticsLog {
public:
    using Sink = std::function<void(const std::string& eventName)>;

    // "level_complete_{0}" with the zero-based index of the won level.
    static void LevelEnd(int level);

    static void SetSink(Sink sink);

private:
    static Sink& CurrentSink();
};
