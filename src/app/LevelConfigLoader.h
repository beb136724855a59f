#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/services/Events.h"

namespace Platform {
class HttpRequest;
}

// The levels configuration's loader on its long-lived object: puts the shipped configuration in
// force at once, then fetches a fresh copy once from the configured address and puts that in force
// when it arrives. Nothing waits for the download.
class LevelConfigLoader : public Engine::Component {
public:
    // Raised when the download step has finished: true when the downloaded text is in force.
    static inline SimpleEvent<bool> DownloadFinished;

    // Whether an address may be fetched: HTTPS, or plain HTTP to this computer.
    static bool IsAllowedAddress(const std::string& url);

    // Starts the two-step routine (done when the object is created).
    void DownloadLevelsConfig();

protected:
    void Awake() override;

private:
    void Finish(bool downloaded);

    std::string currentText;
    std::shared_ptr<Platform::HttpRequest> request;
};
