#pragma once

#include <string>
#include <utility>

#include "platform/services/HttpResponse.h"
#include "platform/services/HttpResult.h"

namespace Platform {

class HttpClient;

// One GET as its caller sees it. Lives on the main thread: a client fills it in during Poll(), so its
// state only changes between frames, never while a frame reads it.
class HttpRequest {
public:
    explicit HttpRequest(std::string url) : url(std::move(url)) {}
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    const std::string& Url() const { return url; }
    // True once the outcome was delivered (success or failure).
    bool IsDone() const { return response.Result != HttpResult::InProgress; }
    HttpResult Result() const { return response.Result; }
    // Valid once IsDone(); the same fields as Response().
    long StatusCode() const { return response.StatusCode; }
    const std::string& Error() const { return response.Error; }
    const std::string& Body() const { return response.Body; }
    const HttpResponse& Response() const { return response; }
    // Asks the client to drop the transfer; it then ends with ConnectionError "Request aborted" and its
    // completion callback does not run. No effect once done.
    void Abort() { abortRequested = true; }
    bool AbortRequested() const { return abortRequested; }

private:
    friend class HttpClient;
    std::string url;
    HttpResponse response;
    bool abortRequested = false;
};

}  // namespace Platform
