#pragma once

#include <cstddef>

namespace Platform {

// Limits every transfer of a client keeps to.
struct HttpSettings {
    // Whole transfer, connecting included; 0 or less: no limit.
    double TimeoutSeconds = 30.0;
    // Establishing the connection (TCP and TLS); capped by TimeoutSeconds.
    double ConnectTimeoutSeconds = 10.0;
    // A transfer slower than LowSpeedBytesPerSecond for LowSpeedSeconds is a stall and fails.
    long LowSpeedBytesPerSecond = 1;
    long LowSpeedSeconds = 20;
    // Bodies larger than this fail with DataProcessingError, announced or not.
    std::size_t MaxBodyBytes = 4u * 1024u * 1024u;
    // Redirects followed (to HTTPS only); more fail with ConnectionError.
    long MaxRedirects = 5;
};

}  // namespace Platform
