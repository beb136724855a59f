/*
 * Sends HTTP requests through the page and keeps their outcomes until Poll delivers them. Start
 * either files a refusal in `refused` or enters the request in `running` under a new id and passes
 * it to the page; OnDone later attaches the page's answer to that id. Poll gathers both kinds,
 * settles the two lists and only then runs callbacks.
 */
#include "platform/web/FetchHttpClient.h"

#include <utility>
#include <vector>

#include "platform/services/HttpAddress.h"
#include "platform/services/MainThread.h"
#include "platform/web/WebGlue.h"

namespace Engine {

using Platform::HttpRequest;
using Platform::HttpResponse;
using Platform::HttpResult;

FetchHttpClient::FetchHttpClient() {
    active = this;
}

FetchHttpClient::~FetchHttpClient() {
    for (auto& entry : running) {
        // The callbacks of these requests are not run.
        tt_fetch_abort(entry.first);
    }
    // A newer client may have taken the place; it must not be cleared by an older one.
    if (active == this) {
        active = nullptr;
    }
}

std::shared_ptr<HttpRequest> FetchHttpClient::Get(std::string url, Completion onComplete) {
    return Start("GET", std::move(url), {}, {}, std::move(onComplete));
}

std::shared_ptr<HttpRequest> FetchHttpClient::Post(std::string url, std::string body, std::string contentType,
                                                   Completion onComplete) {
    return Start("POST", std::move(url), body, contentType, std::move(onComplete));
}

// Shared by Get and Post; the callback never runs in here, even for a refused address.
std::shared_ptr<HttpRequest> FetchHttpClient::Start(const char* method, std::string url,
                                                    const std::string& body, const std::string& contentType,
                                                    Completion onComplete) {
    auto request = std::make_shared<HttpRequest>(std::move(url));
    Transfer transfer{request, std::move(onComplete), nullptr};
    const Platform::HttpAddressCheck check = Platform::CheckHttpAddress(request->Url());
    // Plain HTTP to the page's own origin is what served the game itself, so it may serve its data.
    const bool ownOrigin = !check.Allowed && check.Scheme == "http" &&
                           check.Refusal.Result == HttpResult::ConnectionError &&
                           tt_same_origin(request->Url().c_str()) != 0;
    if (!check.Allowed && !ownOrigin) {
        // Gets no id and no fetch; the refusal waits for the next Poll.
        refused.emplace_back(std::move(transfer), check.Refusal);
        Platform::MainThread::Wake();
        return request;
    }
    const int id = nextId++;
    // Entered before the page is told, so OnDone finds the id however soon the answer comes.
    running.emplace(id, std::move(transfer));
    const Platform::HttpSettings& limits = Settings();
    tt_fetch(id, method, request->Url().c_str(), body.data(), static_cast<int>(body.size()),
             contentType.c_str(), limits.TimeoutSeconds, static_cast<double>(limits.MaxBodyBytes));
    return request;
}

// Only stores the answer. An id that is no longer known, such as one aborted by Poll in the
// meantime, is ignored.
void FetchHttpClient::OnDone(int id, HttpResponse response) {
    auto found = running.find(id);
    if (found == running.end()) {
        return;
    }
    found->second.Outcome = std::make_unique<HttpResponse>(std::move(response));
}

void FetchHttpClient::Poll() {
    // Callbacks may start new requests; those wait for the next Poll.
    std::deque<std::pair<Transfer, HttpResponse>> answered;
    answered.swap(refused);
    for (auto& [transfer, response] : answered) {
        if (transfer.Request->AbortRequested()) {
            // An aborted request is finished but its callback is not run.
            transfer.OnComplete = nullptr;
            response = HttpResponse{HttpResult::ConnectionError, 0, "Request aborted", {}};
        }
    }
    // Ids are collected and erased after the loop, since erasing inside it would invalidate its
    // iterator.
    std::vector<int> finished;
    for (auto& [id, transfer] : running) {
        if (transfer.Request->AbortRequested()) {
            tt_fetch_abort(id);
            answered.emplace_back(Transfer{transfer.Request, {}, nullptr},
                                  HttpResponse{HttpResult::ConnectionError, 0, "Request aborted", {}});
            finished.push_back(id);
        } else if (transfer.Outcome) {
            HttpResponse outcome = std::move(*transfer.Outcome);
            answered.emplace_back(Transfer{transfer.Request, std::move(transfer.OnComplete), nullptr},
                                  std::move(outcome));
            finished.push_back(id);
        }
    }
    for (int id : finished) {
        running.erase(id);
    }
    // `answered` is local and both lists are settled by now, so a callback can start requests
    // without disturbing this loop. Refusals come first, then fetches by rising id.
    for (auto& [transfer, response] : answered) {
        Finish(*transfer.Request, std::move(response));
        if (transfer.OnComplete) {
            transfer.OnComplete(*transfer.Request);
        }
    }
}

}  // namespace Engine
