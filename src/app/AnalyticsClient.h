#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/services/TaskRunner.h"
#include "platform/services/Events.h"

// The first analytics client: events by name, stored as JSON Lines (event name and UTC time) in
// "analytics.jsonl" in the data directory. Nothing is collected until a dependency check (that the
// store can be written) has passed and collection is switched on; events sent before are kept in
// memory and stored then. With an upload endpoint set (off by default), the stored lines not yet
// sent are posted there; how far the store was sent is kept in "analytics.sent". Every file is
// written through Platform::FileStore.
class AnalyticsClient {
public:
    enum class DependencyStatus { Available, UnavailableStore };

    static AnalyticsClient& Instance();

    // Checks on the task runner that the store can be written; `done` runs on the main thread in a
    // later frame. A new check replaces one still under way (whose `done` then never runs).
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);
    // Drops a check under way: its `done` never runs (its owner is going away).
    void CancelDependencyCheck();

    void SetAnalyticsCollectionEnabled(bool enabled);
    bool CollectionEnabled() const { return collecting; }
    // Sends an event without parameters: stored now, or kept until collection is on.
    void LogEvent(const std::string& name);

    std::filesystem::path StorePath() const;

    // Where stored lines are posted; empty (the default) sends nothing.
    void SetUploadEndpoint(std::string url) { uploadUrl = std::move(url); }
    const std::string& UploadEndpoint() const { return uploadUrl; }
    // Posts the stored lines not sent yet (done after every stored event while an endpoint is set).
    // One upload at a time: events stored meanwhile are posted as soon as it ends, whether it
    // succeeded or not (a failed upload is not retried on its own).
    void Upload();
    size_t Buffered() const { return buffered.size(); }
    // Raised with each event name as it is written to the store (the launcher's event log).
    static inline SimpleEvent<std::string> Stored;

    // Back to the state of a new process (tests).
    void Reset();

    static constexpr size_t MaxBuffered = 1000;
    static const char* ToString(DependencyStatus status);

private:
    void Store(const std::string& name);
    std::uintmax_t SentBytes() const;
    void SetSentBytes(std::uintmax_t bytes) const;

    bool collecting = false;
    std::vector<std::string> buffered;
    Platform::TaskRunner::TaskId check = 0;  // the dependency check under way, 0 for none
    std::string uploadUrl;
    bool uploading = false;
    bool uploadAgain = false;
};

// The second analytics client: one initialisation call that reads its own configuration file and
// records that it started.
class StatsClient {
public:
    static void Initialize();
};
