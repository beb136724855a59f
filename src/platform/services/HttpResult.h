#pragma once

#include <cstdint>

namespace Platform {

// How a GET ended. InProgress until the client delivers the outcome in a Poll().
enum class HttpResult : std::uint8_t {
    InProgress,
    Success,              // a 1xx-3xx final answer; the body is complete
    ConnectionError,      // no usable answer: refused (by the host or by our own address rules), unreachable,
                          // name not found, time-out, stall, TLS failure, too many redirects, aborted
    ProtocolError,        // the server answered with an error status (400 or more); the body is what it sent
    DataProcessingError,  // an answer that could not be taken (too large, bad encoding), or a malformed URL
};

inline const char* ToString(HttpResult result) {
    switch (result) {
        case HttpResult::InProgress:
            return "InProgress";
        case HttpResult::Success:
            return "Success";
        case HttpResult::ConnectionError:
            return "ConnectionError";
        case HttpResult::ProtocolError:
            return "ProtocolError";
        case HttpResult::DataProcessingError:
            return "DataProcessingError";
    }
    return "Unknown";
}

}  // namespace Platform
