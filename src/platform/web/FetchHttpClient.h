#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <string>

#include "platform/services/HttpClient.h"

namespace Engine {

// HTTP through the browser's fetch: the same address rule as every client (CheckHttpAddress: HTTPS,
// plain HTTP only to this computer) plus the page's own origin, the settings' time-out (an
// AbortController) and body limit (announced or counted while the body streams in). The page hands
// each outcome back between frames (tt_on_fetch_done); Poll() delivers it, on the main thread, as
// every client does. The browser does not show a page where a redirect leads before it follows it, so
// only a page served over plain HTTP from this computer follows redirects (one that ends on an address
// the rule refuses is a ConnectionError); any other page follows none (a redirect is a
// ConnectionError), so a remote server cannot turn a request into one to this computer.
class FetchHttpClient final : public Platform::HttpClient {
public:
    FetchHttpClient();
    ~FetchHttpClient() override;
    FetchHttpClient(const FetchHttpClient&) = delete;
    FetchHttpClient& operator=(const FetchHttpClient&) = delete;

    std::shared_ptr<Platform::HttpRequest> Get(std::string url, Completion onComplete = {}) override;
    std::shared_ptr<Platform::HttpRequest> Post(std::string url, std::string body, std::string contentType,
                                                Completion onComplete = {}) override;
    void Poll() override;
    std::size_t PendingCount() const override { return running.size() + refused.size(); }

    // The page's answer for request `id` (kept until the next Poll).
    void OnDone(int id, Platform::HttpResponse response);

    // The one instance, while it exists.
    static FetchHttpClient* Active() { return active; }

private:
    struct Transfer {
        std::shared_ptr<Platform::HttpRequest> Request;
        Completion OnComplete;
        std::unique_ptr<Platform::HttpResponse> Outcome;  // set by OnDone
    };

    std::shared_ptr<Platform::HttpRequest> Start(const char* method, std::string url, const std::string& body,
                                                 const std::string& contentType, Completion onComplete);

    int nextId = 1;
    std::map<int, Transfer> running;
    std::deque<std::pair<Transfer, Platform::HttpResponse>> refused;  // answered without a request
    static inline FetchHttpClient* active = nullptr;
};

}  // namespace Engine
