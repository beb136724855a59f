/*
 * Queues requests and answers them in a later Poll from a table keyed by exact URL, so no
 * completion runs inside Get or Post. Post goes through Get, so both share one queue and one
 * table. An aborted request is finished without its completion being called here; the others pass
 * the address rule, then the table, and end as a ConnectionError when the table has no entry.
 */
#include "platform/services/OfflineHttpClient.h"

#include <utility>

#include "platform/services/HttpAddress.h"

namespace Platform {

std::shared_ptr<HttpRequest> OfflineHttpClient::Get(std::string url, Completion onComplete) {
    auto request = std::make_shared<HttpRequest>(std::move(url));
    queue.push_back({request, std::move(onComplete)});
    return request;
}

std::shared_ptr<HttpRequest> OfflineHttpClient::Post(std::string url, std::string, std::string,
                                                     Completion onComplete) {
    return Get(std::move(url), std::move(onComplete));
}

void OfflineHttpClient::Poll() {
    if (queue.empty()) {
        return;
    }
    std::deque<Entry> due;
    due.swap(queue);  // callbacks may start new requests; those wait for the next Poll
    for (Entry& entry : due) {
        HttpRequest& request = *entry.request;
        if (request.AbortRequested()) {
            Finish(request, {HttpResult::ConnectionError, 0, "Request aborted", {}});
            continue;
        }
        const HttpAddressCheck check = CheckHttpAddress(request.Url());
        auto found = canned.find(request.Url());
        // The address rule is tested before the table, so a canned response cannot make a refused
        // address succeed.
        if (!check.Allowed) {
            Finish(request, check.Refusal);
        } else if (found != canned.end()) {
            Finish(request, found->second);
        } else {
            Finish(request, {HttpResult::ConnectionError, 0, "No network connection: " + request.Url(), {}});
        }
        if (entry.onComplete) {
            entry.onComplete(request);
        }
    }
}

}  // namespace Platform
