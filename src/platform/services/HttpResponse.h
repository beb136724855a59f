#pragma once

#include <string>

#include "platform/services/HttpResult.h"

namespace Platform {

// What a finished GET or POST produced.
struct HttpResponse {
    HttpResult Result = HttpResult::InProgress;
    long StatusCode = 0;  // the final HTTP status; 0 when there was no answer
    std::string Error;    // empty on success; a line for the log otherwise
    std::string Body;
};

}  // namespace Platform
