/*
 * Stores named events as JSON lines and posts the stored lines that were not sent yet. While
 * collection is off, LogEvent puts a name into a memory buffer; otherwise Store appends it to the
 * file and calls Upload. Upload reads the store from the byte offset kept in analytics.sent, and
 * moves that offset when a post succeeds or when the rest holds no event line. The flags uploading
 * and uploadAgain keep one request under way at a time. StatsClient shares EventLine but writes a
 * single start line to a file of its own.
 */
#include "app/AnalyticsClient.h"

#include <chrono>
#include <ctime>
#include <regex>
#include <utility>

#include "platform/services/DataDirectoryLock.h"
#include "platform/services/FileStore.h"
#include "platform/services/HttpClient.h"
#include "platform/services/Json.h"
#include "platform/services/Log.h"
#include "platform/services/Resources.h"
#include "platform/services/TextFormat.h"

namespace {

std::string UtcTimestamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof(text), "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

// IsEventLine demands exactly these two keys, so a field added here needs the same change there,
// or Upload would skip the new lines.
std::string EventLine(const std::string& name) {
    Platform::Json::Value line = {{"event", name}, {"time", UtcTimestamp()}};
    return Platform::Json::Write(line);
}

// Whether a stored line is an event as EventLine writes it: an object of exactly an event name (a
// plain identifier) and a UTC time. Anything else in the store was not written by the game.
bool IsEventLine(std::string_view line) {
    const auto json = Platform::Json::Parse(line);
    if (!json || !json->is_object() || json->size() != 2) {
        return false;
    }
    std::string name;
    std::string time;
    // Both patterns are compiled once, on the first call that gets this far, and must match the
    // whole string: "level_1" passes, "level 1" and an empty name do not.
    static const std::regex namePattern("[A-Za-z0-9_]{1,100}");
    static const std::regex timePattern("[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}Z");
    return Platform::Json::ReadString(*json, "event", name) &&
           Platform::Json::ReadString(*json, "time", time) && std::regex_match(name, namePattern) &&
           std::regex_match(time, timePattern);
}

// The event lines of `text`, each with its line break; `skipped` counts the others.
std::string EventLinesOf(std::string_view text, int& skipped) {
    std::string kept;
    skipped = 0;
    // For an event line, an empty line and a line of other text, this keeps the first, passes over
    // the second without counting it and sets skipped to 1.
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        if (IsEventLine(line)) {
            kept.append(line);
            kept.push_back('\n');
        } else if (!line.empty()) {
            ++skipped;
        }
        // A last piece without a line break is removed by its size: npos + 1 would wrap to 0,
        // remove nothing and keep the loop running forever.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return kept;
}

// analytics.sent holds two small numbers.
constexpr std::uintmax_t MaxSentFileBytes = 4096;

}  // namespace

const char* AnalyticsClient::ToString(DependencyStatus status) {
    return status == DependencyStatus::Available ? "Available" : "UnavailableStore";
}

AnalyticsClient& AnalyticsClient::Instance() {
    static AnalyticsClient client;
    return client;
}

std::filesystem::path AnalyticsClient::StorePath() const {
    return Platform::FileStore::InDataDirectory("analytics.jsonl");
}

void AnalyticsClient::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    CancelDependencyCheck();
    // The probe works on its own copy of the path: nothing shared with the main thread.
    check = Platform::Tasks().Run(
        [store = StorePath()] {
            return Platform::FileStore::CanAppend(store) ? DependencyStatus::Available
                                                         : DependencyStatus::UnavailableStore;
        },
        [this, done = std::move(done)](DependencyStatus status) {
            // Cleared before done runs, so that a done which starts another check keeps the new id
            // and CancelDependencyCheck can still stop it.
            check = 0;
            if (done) {
                done(status);
            }
        });
}

void AnalyticsClient::CancelDependencyCheck() {
    if (check != 0) {
        Platform::Tasks().Cancel(check);
        check = 0;
    }
}

void AnalyticsClient::SetAnalyticsCollectionEnabled(bool enabled) {
    collecting = enabled;
    if (enabled) {
        std::vector<std::string> waiting;
        // The names are moved out before the walk because Store raises Stored: a listener that
        // switches collection on again finds an empty buffer and stores nothing twice.
        waiting.swap(buffered);
        for (const auto& name : waiting) {
            Store(name);
        }
    }
}

void AnalyticsClient::LogEvent(const std::string& name) {
    if (!collecting) {
        // With MaxBuffered names waiting, further ones are dropped, so the earliest are kept. Only
        // the name is held: its time is taken when it is stored.
        if (buffered.size() < MaxBuffered) {
            buffered.push_back(name);
        }
        return;
    }
    Store(name);
}

void AnalyticsClient::Store(const std::string& name) {
    if (!Platform::DataDirectoryLock::MayWrite()) {
        return;  // another copy owns the data directory (the lock says so in the log)
    }
    // Stored is raised and the upload started only after the append succeeded, so listeners hear
    // of no event that failed to reach the file.
    if (!Platform::FileStore::AppendLine(StorePath(), EventLine(name))) {
        Log::Warning("Analytics event not stored: " + name);
        return;
    }
    Stored.Invoke(name);
    Upload();
}

// A missing, malformed or negative record counts as 0, which makes Upload start from the beginning
// of the store.
std::uintmax_t AnalyticsClient::SentBytes() const {
    const auto text = Platform::FileStore::ReadAll(Platform::FileStore::InDataDirectory("analytics.sent"),
                                                   nullptr, MaxSentFileBytes);
    std::int32_t high = 0;
    std::int32_t low = 0;
    // Two 31-bit halves, so any store size fits the JSON integers the reader takes.
    if (auto json = text ? Platform::Json::Parse(*text) : std::nullopt;
        json && Platform::Json::ReadInt(*json, "high", high) && Platform::Json::ReadInt(*json, "low", low) &&
        high >= 0 && low >= 0) {
        return (static_cast<std::uintmax_t>(high) << 31) | static_cast<std::uintmax_t>(low);
    }
    return 0;
}

void AnalyticsClient::SetSentBytes(std::uintmax_t bytes) const {
    // For 2147483653 bytes, high is 1 and low is 5; SentBytes joins them again as 1 * 2147483648 +
    // 5. The shift and the mask must stay in step with the shift there.
    const Platform::Json::Value json = {{"high", static_cast<std::int64_t>(bytes >> 31)},
                                        {"low", static_cast<std::int64_t>(bytes & 0x7FFFFFFFu)}};
    std::string error;
    if (!Platform::FileStore::WriteAtomic(Platform::FileStore::InDataDirectory("analytics.sent"),
                                          Platform::Json::Write(json), &error)) {
        Log::Warning("Analytics upload progress not saved: " + error);
    }
}

void AnalyticsClient::Upload() {
    if (uploadUrl.empty() || !collecting) {
        return;
    }
    if (uploading) {
        uploadAgain = true;
        return;
    }
    const auto store = Platform::FileStore::ReadAll(StorePath());
    std::uintmax_t sent = SentBytes();
    if (!store || sent > store->size()) {
        sent = 0;  // a new or shortened store starts over
    }
    // With a store of 500 bytes, a sent of 500 leaves nothing to do, 300 posts the last 200 bytes,
    // and 800 was set to 0 above and posts everything.
    if (!store || sent == store->size()) {
        return;
    }
    // Fixed before the request starts: lines appended while it runs lie beyond this offset, so its
    // success does not mark them as sent.
    const std::uintmax_t end = store->size();
    int skipped = 0;
    std::string body = EventLinesOf(std::string_view(*store).substr(static_cast<size_t>(sent)), skipped);
    if (skipped > 0) {
        Log::Warning(Platform::Format(
            "Analytics: {0} stored lines are not events of the game and are not sent", skipped));
    }
    // Moving the offset past a rest without events keeps the next upload from reading it and
    // warning about it again.
    if (body.empty()) {
        SetSentBytes(end);
        return;
    }
    uploading = true;
    Platform::Http().Post(uploadUrl, std::move(body), "application/x-ndjson",
                          [this, end](const Platform::HttpRequest& request) {
                              uploading = false;
                              if (request.Result() == Platform::HttpResult::Success) {
                                  SetSentBytes(end);
                              } else {
                                  Log::Warning("Analytics upload failed: " + request.Error());
                              }
                              // Events stored while this upload was under way go now; a failure
                              // alone is tried again with the next event, not in a loop.
                              if (uploadAgain) {
                                  // Cleared before the new call, so that from here on the flag
                                  // speaks only of events stored during the next upload.
                                  uploadAgain = false;
                                  Upload();
                              }
                          });
}

// Only the state in memory is reset: the files analytics.jsonl and analytics.sent stay, and so do
// the listeners of Stored.
void AnalyticsClient::Reset() {
    CancelDependencyCheck();
    collecting = false;
    buffered.clear();
    uploadUrl.clear();
    uploading = false;
    uploadAgain = false;
}

void StatsClient::Initialize() {
    // Its settings: whether it runs, and the file it records to (in the data directory).
    bool enabled = true;
    std::string store = "stats.jsonl";
    if (auto json = Platform::Resources::LoadJson("Entities/StatsService")) {
        Platform::Json::ReadBool(*json, "enabled", enabled);
        Platform::Json::ReadString(*json, "store", store);
    }
    if (!enabled) {
        return;
    }
    // Names such as "logs/a" or "../a" would leave the data directory's top level. Two dots
    // anywhere are refused, so "a..b" falls back as well.
    if (store.empty() || store.find('/') != std::string::npos || store.find("..") != std::string::npos) {
        Log::Warning("Stats service: the store must be a plain file name; using stats.jsonl");
        store = "stats.jsonl";
    }
    std::string error;
    if (!Platform::FileStore::AppendLine(Platform::FileStore::InDataDirectory(store), EventLine("started"),
                                         &error)) {
        Log::Warning("Stats service: the start was not recorded: " + error);
    }
}
