#pragma once

#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/services/HttpClient.h"

namespace Platform {

// The desktop HTTP client: each GET runs with libcurl on a worker thread of its own, and its outcome
// is handed to the main thread by Poll(); a finished transfer wakes the frame loop (MainThread::Wake).
// HTTPS with certificate checks; plain HTTP only to loopback; redirects (limited) only to HTTPS.
// Destroying the client aborts running transfers and waits for their threads, which stop within a few
// milliseconds.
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
    // Sleeps until the running transfers end (each at most its time-out and a moment more).
    bool WaitForAnswers() override;

    struct Transfer;
    // Where workers say that a transfer has finished, for WaitForAnswers().
    struct FinishSignal {
        std::mutex mutex;
        std::condition_variable finished;
    };

private:
    std::shared_ptr<HttpRequest> Start(std::shared_ptr<Transfer> transfer);
    static void Perform(Transfer& transfer);

    std::vector<std::shared_ptr<Transfer>> transfers;  // main thread only
    std::shared_ptr<FinishSignal> signal = std::make_shared<FinishSignal>();
};

}  // namespace Platform
