#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/services/HttpRequest.h"

namespace Platform {

// The desktop HTTP client: each GET runs with libcurl on a worker thread of its own, and its outcome
// is handed to the main thread by Poll(). HTTPS with certificate checks; plain HTTP only to loopback;
// redirects (limited) only to HTTPS. Destroying the client aborts running transfers and waits for
// their threads, which stop within a few milliseconds.
class CurlHttpClient final : public HttpClient {
public:
    CurlHttpClient();
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    std::shared_ptr<HttpRequest> Get(std::string url, Completion onComplete = {}) override;
    std::shared_ptr<HttpRequest> Post(std::string url, std::string body, std::string contentType,
                                      Completion onComplete = {}) override;
    void Poll() override;
    std::size_t PendingCount() const override { return transfers.size(); }
    void SetWakeHandler(std::function<void()> handler) override;

    struct Transfer;

private:
    std::shared_ptr<HttpRequest> Start(std::shared_ptr<Transfer> transfer);
    // Runs the wake handler (any thread).
    void Wake();
    static void Perform(CurlHttpClient& client, Transfer& transfer);

    std::vector<std::shared_ptr<Transfer>> transfers;  // main thread only
    std::mutex wakeMutex;
    std::function<void()> wakeHandler;  // guarded by wakeMutex
};

}  // namespace Platform
