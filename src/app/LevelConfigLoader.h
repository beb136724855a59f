#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/services/Events.h"
#include "platform/services/TaskRunner.h"

class LevelCatalog;

namespace Platform {
class HttpRequest;
}

// The levels configuration's loader on its long-lived object: puts the shipped configuration in
// force at once, then fetches a fresh copy once from the configured address and puts that in force
// when it arrives. Nothing waits for the download.
class LevelConfigLoader : public Engine::Component {
public:
    // Puts the configurations in force in `levels`, which outlives the loader.
    explicit LevelConfigLoader(LevelCatalog& levels) : levels(levels) {}

    // Raised when the download step has finished: true when the downloaded text is in force.
    static inline SimpleEvent<bool> DownloadFinished;

    // Texts larger than this are read on the task runner, so they never hold up a frame; smaller ones
    // (the shipped configuration is about 12 KB) read in well under a millisecond, at once.
    static constexpr std::size_t BackgroundReadBytes = 64 * 1024;

    // Starts the two-step routine (done when the object is created).
    void DownloadLevelsConfig();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Finish(bool downloaded);
    void Conclude(bool downloaded, bool applied, const std::vector<std::string>& warnings);

    LevelCatalog& levels;
    std::string currentText;
    std::shared_ptr<Platform::HttpRequest> request;
    Platform::TaskRunner::TaskId reading = 0;  // the background read under way, 0 for none
};
