#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "platform/services/HttpRequest.h"
#include "platform/services/HttpResponse.h"
#include "platform/services/HttpSettings.h"

namespace Platform {

// Asynchronous HTTP GET and POST. Get() never blocks and never completes inside the call; the outcome
// is handed over on the main thread by Poll(), which MainThread::Poll() calls once per frame.
class HttpClient {
public:
    using Completion = std::function<void(const HttpRequest&)>;

    virtual ~HttpClient() = default;

    // Starts a GET of `url`. `onComplete` (optional) runs in a later Poll(), after the request is done.
    // Only addresses CheckHttpAddress() allows are fetched (HTTPS, plain HTTP to this computer);
    // anything else ends with its refusal, without a request.
    virtual std::shared_ptr<HttpRequest> Get(std::string url, Completion onComplete = {}) = 0;
    // Starts a POST of `body` (sent as `contentType`) to `url`, under the same address rules and
    // limits as Get; the answer's body is kept like a GET's.
    virtual std::shared_ptr<HttpRequest> Post(std::string url, std::string body, std::string contentType,
                                              Completion onComplete = {}) = 0;
    // Delivers every finished transfer: fills its request and runs its callback, on the calling thread.
    virtual void Poll() = 0;
    // Requests started and not yet delivered.
    virtual std::size_t PendingCount() const = 0;
    // Blocks the calling thread until every request started so far has its outcome ready for the next
    // Poll(), each one waited for no longer than its own time-out (RequestWaitSeconds). Returns false
    // when one was still running at its bound. For a loop whose clock must not run past an answer (the
    // headless backend's virtual clock, so a download lands at the same frame on every run); a client
    // whose answers are always ready at once (the offline one) needs not wait.
    virtual bool WaitForAnswers() { return true; }

    // How long WaitForAnswers() waits for a request started under `limits`: its time-out and a moment
    // for the transfer to end; a request without a time-out is waited for as if it had the default one.
    static double RequestWaitSeconds(const HttpSettings& limits) {
        const double timeout =
            limits.TimeoutSeconds > 0 ? limits.TimeoutSeconds : HttpSettings{}.TimeoutSeconds;
        return timeout + 1.0;
    }

    const HttpSettings& Settings() const { return settings; }
    // Applies to requests started afterwards.
    void SetSettings(const HttpSettings& value) { settings = value; }

    // The client the game uses, installed once by the program's main(); Http() falls back to an
    // offline client.
    static HttpClient* Installed() { return installed; }
    static void Install(HttpClient* client) { installed = client; }

protected:
    // Hands an outcome to a request (for implementations, on the main thread).
    static void Finish(HttpRequest& request, HttpResponse response) {
        if (response.Result == HttpResult::InProgress) {
            response.Result = HttpResult::ConnectionError;
        }
        request.response = std::move(response);
    }

private:
    HttpSettings settings;
    static inline HttpClient* installed = nullptr;
};

// The installed client, else a process-wide offline one.
HttpClient& Http();

}  // namespace Platform
