#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <string>

#include "platform/services/HttpClient.h"

namespace Platform {

// A client without a network: answers from a table of canned responses by exact URL, else with a
// ConnectionError. Used where no real client is installed (builds without libcurl, tests), and by
// tests that need a known answer. Like every client it keeps to the address rule and delivers only
// in Poll().
class OfflineHttpClient final : public HttpClient {
public:
    void SetResponse(const std::string& url, HttpResponse response) { canned[url] = std::move(response); }
    void ClearResponses() { canned.clear(); }

    std::shared_ptr<HttpRequest> Get(std::string url, Completion onComplete = {}) override;
    // Answered like a GET of the same address (canned, else no connection); the body is not kept.
    std::shared_ptr<HttpRequest> Post(std::string url, std::string body, std::string contentType,
                                      Completion onComplete = {}) override;
    void Poll() override;
    std::size_t PendingCount() const override { return queue.size(); }

private:
    struct Entry {
        std::shared_ptr<HttpRequest> request;
        Completion onComplete;
    };
    std::deque<Entry> queue;
    std::map<std::string, HttpResponse> canned;
};

}  // namespace Platform
