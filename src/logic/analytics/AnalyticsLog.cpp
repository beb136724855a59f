#include "logic/analytics/AnalyticsLog.h"

#include "platform/services/TextFormat.h"

AnalyticsLog::Sink& AnalyticsLog::CurrentSink() {
    static Sink sink;
    return sink;
}

void AnalyticsLog::SetSink(Sink sink) {
    CurrentSink() = std::move(sink);
}

void AnalyticsLog::LevelEnd(int level) {
    const std::string name = Platform::Format("level_complete_{0}", level);
    if (const Sink& sink = CurrentSink()) {
        sink(name);
    }
}
