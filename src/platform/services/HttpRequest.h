#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

// Limits every transfer of a client keeps to.
struct HttpSettings {
    // Whole transfer, connecting included; 0 or less: no limit.
    double TimeoutSeconds = 30.0;
    // Establishing the connection (TCP and TLS); capped by TimeoutSeconds.
    double ConnectTimeoutSeconds = 10.0;
    // A transfer slower than LowSpeedBytesPerSecond for LowSpeedSeconds is a stall and fails.
    long LowSpeedBytesPerSecond = 1;
    long LowSpeedSeconds = 20;
    // Bodies larger than this fail with DataProcessingError, announced or not.
    std::size_t MaxBodyBytes = 4u * 1024u * 1024u;
    // Redirects followed (to HTTPS only); more fail with ConnectionError.
    long MaxRedirects = 5;
};

// What a finished GET produced.
struct HttpResponse {
    HttpResult Result = HttpResult::InProgress;
    long StatusCode = 0;  // the final HTTP status; 0 when there was no answer
    std::string Error;    // empty on success; a line for the log otherwise
    std::string Body;
};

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

// Asynchronous HTTP GET. Get() never blocks and never completes inside the call; the outcome is handed
// over on the main thread by Poll(), which the owner of the frame loop calls once per frame.
class HttpClient {
public:
    using Completion = std::function<void(const HttpRequest&)>;

    virtual ~HttpClient() = default;

    // Starts a GET of `url`. `onComplete` (optional) runs in a later Poll(), after the request is done.
    // Only https:// addresses are fetched, plus plain http:// to this computer (loopback); anything else
    // ends with ConnectionError without a request.
    virtual std::shared_ptr<HttpRequest> Get(std::string url, Completion onComplete = {}) = 0;
    // Starts a POST of `body` (sent as `contentType`) to `url`, under the same address rules and
    // limits as Get; the answer's body is kept like a GET's.
    virtual std::shared_ptr<HttpRequest> Post(std::string url, std::string body, std::string contentType,
                                              Completion onComplete = {}) = 0;
    // Delivers every finished transfer: fills its request and runs its callback, on the calling thread.
    virtual void Poll() = 0;
    // Requests started and not yet delivered.
    virtual std::size_t PendingCount() const = 0;
    // Called from any thread whenever a transfer finished, so a sleeping frame loop can wake and Poll().
    virtual void SetWakeHandler(std::function<void()> handler) { (void)handler; }

    const HttpSettings& Settings() const { return settings; }
    // Applies to requests started afterwards.
    void SetSettings(const HttpSettings& value) { settings = value; }

    // The client the game uses (installed by the backend); Http() falls back to an offline client.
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

namespace Detail {

// Four decimal octets without leading zeros ("127.0.0.1"); false for anything else.
inline bool ParseDottedIpv4(std::string_view text, unsigned char (&out)[4]) {
    std::size_t part = 0;
    std::size_t at = 0;
    while (part < 4) {
        std::size_t end = at;
        unsigned value = 0;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9' && end - at < 4) {
            value = value * 10u + static_cast<unsigned>(text[end] - '0');
            ++end;
        }
        const std::size_t digits = end - at;
        if (digits == 0 || digits > 3 || value > 255 || (digits > 1 && text[at] == '0')) {
            return false;
        }
        out[part++] = static_cast<unsigned char>(value);
        if (part < 4) {
            if (end >= text.size() || text[end] != '.') {
                return false;
            }
            ++end;
        }
        at = end;
    }
    return at == text.size();
}

// Hexadecimal groups with at most one "::" (no embedded IPv4, no zone); false for anything else.
inline bool ParseIpv6(std::string_view text, std::uint16_t (&out)[8]) {
    std::uint16_t head[8] = {};
    std::uint16_t tail[8] = {};
    std::size_t heads = 0;
    std::size_t tails = 0;
    bool gap = false;
    std::size_t at = 0;
    if (text.substr(0, 2) == "::") {
        gap = true;
        at = 2;
    }
    while (at < text.size()) {
        std::size_t end = at;
        unsigned value = 0;
        while (end < text.size() && end - at < 5) {
            const char c = text[end];
            unsigned digit = 0;
            if (c >= '0' && c <= '9') {
                digit = static_cast<unsigned>(c - '0');
            } else if (c >= 'a' && c <= 'f') {
                digit = static_cast<unsigned>(c - 'a' + 10);
            } else if (c >= 'A' && c <= 'F') {
                digit = static_cast<unsigned>(c - 'A' + 10);
            } else {
                break;
            }
            value = value * 16u + digit;
            ++end;
        }
        if (end == at || end - at > 4 || heads + tails >= 8) {
            return false;
        }
        (gap ? tail[tails++] : head[heads++]) = static_cast<std::uint16_t>(value);
        if (end == text.size()) {
            at = end;
            break;
        }
        if (text[end] != ':') {
            return false;
        }
        if (end + 1 < text.size() && text[end + 1] == ':') {
            if (gap) {
                return false;
            }
            gap = true;
            end += 1;
        }
        at = end + 1;
        if (at == text.size() && !(gap && text.substr(text.size() - 2) == "::")) {
            return false;  // a trailing single colon
        }
    }
    if (gap ? heads + tails > 7 : heads != 8) {
        return false;
    }
    for (std::size_t i = 0; i < 8; ++i) {
        out[i] = 0;
    }
    for (std::size_t i = 0; i < heads; ++i) {
        out[i] = head[i];
    }
    for (std::size_t i = 0; i < tails; ++i) {
        out[8 - tails + i] = tail[i];
    }
    return true;
}

}  // namespace Detail

// True when plain HTTP may go to `host` (a URL's host part, IPv6 with or without brackets): localhost,
// 127.0.0.0/8 as four decimal octets, ::1. Everything else must use HTTPS.
inline bool IsLoopbackHost(std::string_view host) {
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') {
        host = host.substr(1, host.size() - 2);
    }
    constexpr std::string_view localhost = "localhost";
    if (host.size() == localhost.size()) {
        bool same = true;
        for (std::size_t i = 0; i < host.size(); ++i) {
            const char c =
                host[i] >= 'A' && host[i] <= 'Z' ? static_cast<char>(host[i] - 'A' + 'a') : host[i];
            same = same && c == localhost[i];
        }
        if (same) {
            return true;
        }
    }
    unsigned char v4[4] = {};
    if (Detail::ParseDottedIpv4(host, v4)) {
        return v4[0] == 127;
    }
    std::uint16_t v6[8] = {};
    if (Detail::ParseIpv6(host, v6)) {
        for (std::size_t i = 0; i < 7; ++i) {
            if (v6[i] != 0) {
                return false;
            }
        }
        return v6[7] == 1;
    }
    return false;
}

// A client without a network: answers from a table of canned responses by exact URL, else with a
// ConnectionError. Used where no real client is installed (headless runs, tests), and by tests that
// need a known answer. Like every client it delivers only in Poll().
class OfflineHttpClient final : public HttpClient {
public:
    void SetResponse(const std::string& url, HttpResponse response) { canned[url] = std::move(response); }
    void ClearResponses() { canned.clear(); }

    std::shared_ptr<HttpRequest> Get(std::string url, Completion onComplete = {}) override {
        auto request = std::make_shared<HttpRequest>(std::move(url));
        queue.push_back({request, std::move(onComplete)});
        return request;
    }
    // Answered like a GET of the same address (canned, else no connection); the body is not kept.
    std::shared_ptr<HttpRequest> Post(std::string url, std::string, std::string,
                                      Completion onComplete = {}) override {
        return Get(std::move(url), std::move(onComplete));
    }

    void Poll() override {
        std::deque<Entry> due;
        due.swap(queue);  // callbacks may start new requests; those wait for the next Poll
        for (Entry& entry : due) {
            HttpRequest& request = *entry.request;
            if (request.AbortRequested()) {
                Finish(request, {HttpResult::ConnectionError, 0, "Request aborted", {}});
                continue;
            }
            auto found = canned.find(request.Url());
            if (found != canned.end()) {
                Finish(request, found->second);
            } else {
                Finish(request,
                       {HttpResult::ConnectionError, 0, "No network connection: " + request.Url(), {}});
            }
            if (entry.onComplete) {
                entry.onComplete(request);
            }
        }
    }

    std::size_t PendingCount() const override { return queue.size(); }

private:
    struct Entry {
        std::shared_ptr<HttpRequest> request;
        Completion onComplete;
    };
    std::deque<Entry> queue;
    std::map<std::string, HttpResponse> canned;
};

// The installed client, else a process-wide offline one.
inline HttpClient& Http() {
    if (HttpClient* client = HttpClient::Installed()) {
        return *client;
    }
    static OfflineHttpClient offline;
    return offline;
}

// Delivers finished transfers of the client in use; the frame loop calls it once per frame.
inline void PollHttp() {
    Http().Poll();
}

}  // namespace Platform
