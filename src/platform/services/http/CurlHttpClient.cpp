/*
 * Carries out HTTP requests with libcurl, each started one on its own thread, and gives the
 * answers back on the main thread. Get and Post fill a Transfer; Start checks its address and
 * launches Perform, which drives the transfer to its end, stores the outcome and sets `finished`.
 * Poll then takes finished transfers off the list, joins their threads and runs their callbacks,
 * so nothing is delivered until it is called. `finished` is the handover: before it the outcome
 * belongs to the worker, after it to the main thread, while `abort` travels the other way.
 */
#include "platform/services/http/CurlHttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>
#include <utility>

#include "platform/services/HttpAddress.h"
#include "platform/services/MainThread.h"
#include "platform/services/TextFormat.h"

#ifndef TUMBLETAP_VERSION
// Has to be a string literal, because it is joined to "Tumbletap/" at compile time; a build that
// does not set it sends "Tumbletap/0".
#define TUMBLETAP_VERSION "0"
#endif

namespace Platform {

namespace {

// libcurl wants its global set-up once, before any thread uses it; it stays until the process ends.
void InitCurlOnce() {
    // A function-local static is initialised once even when several clients are created; later
    // calls find it done.
    static const CURLcode init = curl_global_init(CURL_GLOBAL_DEFAULT);
    (void)init;
}

// Turns seconds into curl's milliseconds, rounding up so that a tiny limit does not become 0,
// which curl takes as "not set": 0.0004 s gives 1, not 0. The cap of 2.0e9 keeps the result inside
// a 32-bit long.
long Milliseconds(double seconds) {
    // Written as a negation so that NaN ends up here too, along with zero and negative values.
    if (!(seconds > 0)) {
        return 0;
    }
    return static_cast<long>(std::min(std::ceil(seconds * 1000.0), 2.0e9));
}

}  // namespace

// One GET. The worker thread owns the curl handles and writes `outcome`; the main thread reads it
// only after `finished` is set.
struct CurlHttpClient::Transfer {
    // main thread
    std::shared_ptr<HttpRequest> request;
    // May be empty; Poll tests it before the call.
    Completion onComplete;
    std::thread worker;
    // Keeps Poll from waking the worker again on each frame while an abort is still under way.
    bool abortSent = false;
    // WaitForAnswers counts its time limit from here, not from the moment it is called.
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();

    // set before the worker starts, read-only afterwards
    std::string url;
    // A copy taken in Start, so a later change of the client's settings does not reach a running
    // transfer.
    HttpSettings settings;
    bool plainHttp = false;
    bool post = false;  // a POST of postBody as contentType, else a GET
    std::string postBody;
    std::string contentType;
    CURLM* multi = nullptr;  // created and destroyed by the main thread, so it can be woken at any time
    std::shared_ptr<FinishSignal> signal;

    // shared
    std::atomic<bool> abort{false};
    std::atomic<bool> finished{false};

    // worker thread until `finished`
    HttpResponse outcome;
    std::string statusLine;
    // When OnBody refuses data, curl only reports a write error; this flag lets Outcome name the
    // real cause.
    bool bodyTooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};
};

namespace {

// Collects the body as it arrives. Returning fewer bytes than were given makes curl fail the
// transfer. With a limit of 1000 and 900 bytes stored, a piece of 200 is refused (1100 > 1000),
// while one of 100 still fits.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto& transfer = *static_cast<CurlHttpClient::Transfer*>(user);
    const size_t bytes = size * count;
    // Enforced here because a size limit alone does not stop chunked or close-delimited bodies.
    if (transfer.outcome.Body.size() + bytes > transfer.settings.MaxBodyBytes) {
        transfer.bodyTooLarge = true;
        return 0;
    }
    transfer.outcome.Body.append(data, bytes);
    return bytes;
}

// curl calls this for one header line at a time, and for each response in a chain of redirects. A
// line starting with "HTTP/" therefore marks a new response, and what was gathered for the one
// before is dropped.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto& transfer = *static_cast<CurlHttpClient::Transfer*>(user);
    const size_t bytes = size * count;
    std::string_view line(data, bytes);
    if (line.substr(0, 5) == "HTTP/") {
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) {
            line.remove_suffix(1);
        }
        transfer.statusLine = std::string(line);  // the last one (after redirects) names the final answer
        transfer.outcome.Body.clear();            // a redirect's own body is not the answer
    }
    // Lines of no interest must be reported as consumed too, or curl would end the transfer.
    return bytes;
}

// A result other than 0 makes curl stop with CURLE_ABORTED_BY_CALLBACK, so an abort also takes
// effect inside a long curl_multi_perform, not just between two rounds of the loop in Perform.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto& transfer = *static_cast<const CurlHttpClient::Transfer*>(user);
    return transfer.abort.load() ? 1 : 0;
}

// Separates trouble with handling the data from trouble reaching the server; time-outs, name
// look-up and certificate failures fall to the default. Perform uses CURLE_OUT_OF_MEMORY for a
// failing multi handle, so that ends as a DataProcessingError.
HttpResult ClassifyFailure(CURLcode code) {
    switch (code) {
        case CURLE_BAD_CONTENT_ENCODING:
        case CURLE_WRITE_ERROR:
        case CURLE_FILESIZE_EXCEEDED:
        case CURLE_OUT_OF_MEMORY:
        case CURLE_URL_MALFORMAT:
            return HttpResult::DataProcessingError;
        default:
            return HttpResult::ConnectionError;
    }
}

// Hands curl pointers into `transfer` (post body, error buffer, callback data), so the transfer
// must stay in place until the easy handle is cleaned up.
void Configure(CURL* easy, CurlHttpClient::Transfer& transfer) {
    const HttpSettings& settings = transfer.settings;
    curl_easy_setopt(easy, CURLOPT_URL, transfer.url.c_str());
    if (transfer.post) {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // curl does not copy this data; it reads from postBody while sending. The size is given
        // separately, so the body may contain zero bytes.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer.postBody.data());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(transfer.postBody.size()));
    } else {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }
    // Keeps curl from using signals for its time-outs, which do not go together with several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorText);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Tumbletap/" TUMBLETAP_VERSION);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING,
                     "");  // whatever curl decodes; the limit counts decoded bytes

    // Only HTTPS, except plain HTTP to this computer; redirects always to HTTPS.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, transfer.plainHttp ? "http,https" : "https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    // For curl -1 means no limit, so a negative setting is raised to 0, which follows no redirect.
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, std::max(0L, settings.MaxRedirects));
    // Two separate checks: the first that the certificate is signed by a trusted authority, the
    // second (value 2) that it was issued for the host being asked.
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (transfer.plainHttp) {
        curl_easy_setopt(easy, CURLOPT_NOPROXY, "*");  // loopback traffic never goes through a proxy
    }

    const long timeout = Milliseconds(settings.TimeoutSeconds);
    long connectTimeout = Milliseconds(settings.ConnectTimeoutSeconds);
    // The connect limit may not outlast the whole request. With a total of 10 s, a connect limit
    // of 30 s or of 0 becomes 10 s; with no total limit it is left as it is.
    if (timeout > 0 && (connectTimeout == 0 || connectTimeout > timeout)) {
        connectTimeout = timeout;
    }
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeout);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, connectTimeout);
    // curl gives up when the speed stays below the limit for this many seconds. Both values are
    // needed, so a zero in either leaves the check off.
    if (settings.LowSpeedBytesPerSecond > 0 && settings.LowSpeedSeconds > 0) {
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, settings.LowSpeedBytesPerSecond);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, settings.LowSpeedSeconds);
    }
    // Refuses announced oversized bodies before they arrive; OnBody catches the rest.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(settings.MaxBodyBytes));

    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
    // The progress callback is off by default; without this line OnProgress would not be called.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &transfer);
}

// Turns curl's result into the response for the caller. The order decides which cause is named: an
// abort first, then an oversized body, then other curl failures, and only then the HTTP status,
// since the earlier causes also show up as curl errors.
HttpResponse Outcome(CURL* easy, CURLcode code, CurlHttpClient::Transfer& transfer) {
    HttpResponse response = std::move(transfer.outcome);
    // Stays 0 when the server never answered.
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    response.StatusCode = status;
    if (transfer.abort.load() || code == CURLE_ABORTED_BY_CALLBACK) {
        return {HttpResult::ConnectionError, status, "Request aborted", {}};
    }
    if (transfer.bodyTooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        return {
            HttpResult::DataProcessingError,
            status,
            Format("Response body larger than {0} bytes: {1}", transfer.settings.MaxBodyBytes, transfer.url),
            {}};
    }
    if (code != CURLE_OK) {
        // The error buffer has the more detailed text but may be empty; then curl's general text
        // for the code is used.
        std::string text = transfer.errorText[0] != '\0' ? transfer.errorText : curl_easy_strerror(code);
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
            text.pop_back();
        }
        return {ClassifyFailure(code), status, text, {}};
    }
    // To curl a 404 is a completed transfer, so it is sorted out here. Unlike the failures above,
    // it keeps the body, which may explain the error.
    if (status >= 400) {
        response.Result = HttpResult::ProtocolError;
        response.Error = transfer.statusLine.empty() ? Format("HTTP error {0}", status) : transfer.statusLine;
        return response;
    }
    response.Result = HttpResult::Success;
    response.Error.clear();
    return response;
}

}  // namespace

CurlHttpClient::CurlHttpClient() {
    InitCurlOnce();
}

// Tells all transfers to stop before joining the first, so that they wind down side by side rather
// than one after the other. Callbacks of transfers still in the list are not run.
CurlHttpClient::~CurlHttpClient() {
    for (auto& transfer : transfers) {
        transfer->abort = true;
        if (transfer->multi != nullptr) {
            // One of the few multi calls curl allows from another thread; it cuts the worker's
            // curl_multi_poll short.
            curl_multi_wakeup(transfer->multi);
        }
    }
    for (auto& transfer : transfers) {
        if (transfer->worker.joinable()) {
            transfer->worker.join();
        }
        if (transfer->multi != nullptr) {
            // Only after the join, because the worker uses this handle until it ends.
            curl_multi_cleanup(transfer->multi);
        }
    }
}

std::shared_ptr<HttpRequest> CurlHttpClient::Get(std::string url, Completion onComplete) {
    auto transfer = std::make_shared<Transfer>();
    // Copies the address before it is moved into the transfer below; the two lines cannot change
    // places.
    transfer->request = std::make_shared<HttpRequest>(url);
    transfer->onComplete = std::move(onComplete);
    transfer->url = std::move(url);
    return Start(std::move(transfer));
}

// Works like Get, with the body and its type moved into the transfer, where they live as long as
// the worker needs them.
std::shared_ptr<HttpRequest> CurlHttpClient::Post(std::string url, std::string body, std::string contentType,
                                                  Completion onComplete) {
    auto transfer = std::make_shared<Transfer>();
    transfer->request = std::make_shared<HttpRequest>(url);
    transfer->onComplete = std::move(onComplete);
    transfer->url = std::move(url);
    transfer->post = true;
    transfer->postBody = std::move(body);
    transfer->contentType = std::move(contentType);
    return Start(std::move(transfer));
}

// Puts the transfer on the list before anything can fail, so a refusal also reaches the caller
// through Poll. The callback thus never runs inside Get or Post.
std::shared_ptr<HttpRequest> CurlHttpClient::Start(std::shared_ptr<Transfer> transfer) {
    transfer->settings = Settings();
    transfer->signal = signal;
    transfers.push_back(transfer);

    HttpAddressCheck check = CheckHttpAddress(transfer->url);
    if (!check.Allowed) {
        transfer->outcome = std::move(check.Refusal);  // delivered by the next Poll, like any outcome
        transfer->finished = true;
        // Asks for a frame, so that an outcome settled on the spot does not wait for some other
        // event.
        MainThread::Wake();
        return transfer->request;
    }
    // Configure reads this on the worker, so it has to be set before the thread starts.
    transfer->plainHttp = check.PlainHttp;
    transfer->multi = curl_multi_init();
    if (transfer->multi == nullptr) {
        transfer->outcome = {
            HttpResult::ConnectionError, 0, "Could not start a request: " + transfer->url, {}};
        transfer->finished = true;
        MainThread::Wake();
        return transfer->request;
    }
    // The worker gets a plain reference. It stays valid because the client holds the transfer,
    // first in `transfers` and then in Poll's `done`, until the thread is joined.
    Transfer& running = *transfer;
    transfer->worker = std::thread([&running] { Perform(running); });
    return transfer->request;
}

// The worker's whole life: sets up an easy handle, runs it until it ends or is aborted, and
// publishes the outcome. A failed set-up takes the same way out, so `finished` is set in either
// case.
void CurlHttpClient::Perform(Transfer& transfer) {
    CURL* easy = curl_easy_init();
    if (easy == nullptr) {
        transfer.outcome = {HttpResult::ConnectionError, 0, "Could not start a request: " + transfer.url, {}};
    } else {
        Configure(easy, transfer);
        // The body's type; line breaks are dropped so the value cannot start another header.
        curl_slist* headers = nullptr;
        if (transfer.post) {
            std::string type =
                transfer.contentType.empty() ? "application/octet-stream" : transfer.contentType;
            type.erase(
                std::remove_if(type.begin(), type.end(), [](char c) { return c == '\r' || c == '\n'; }),
                type.end());
            // curl keeps the pointer to this list without copying it, so the list is freed only
            // after the easy handle.
            headers = curl_slist_append(nullptr, ("Content-Type: " + type).c_str());
            curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
        }
        curl_multi_add_handle(transfer.multi, easy);
        int running = 1;
        CURLcode code = CURLE_OK;
        // An abort leaves the loop with `code` still CURLE_OK; Outcome looks at the flag itself
        // and reports it.
        while (!transfer.abort.load()) {
            if (curl_multi_perform(transfer.multi, &running) != CURLM_OK) {
                code = CURLE_OUT_OF_MEMORY;
                break;
            }
            // No transfer is running any more; its result waits in the multi handle's message
            // queue.
            if (running == 0) {
                int left = 0;
                while (CURLMsg* message = curl_multi_info_read(transfer.multi, &left)) {
                    if (message->msg == CURLMSG_DONE && message->easy_handle == easy) {
                        code = message->data.result;
                    }
                }
                break;
            }
            // Sleeps until the socket is ready or a timer is due; curl_multi_wakeup ends it at once.
            curl_multi_poll(transfer.multi, nullptr, 0, 1000, nullptr);
        }
        // Comes before the clean-up, because the status is read from the easy handle. The multi
        // handle is left to the main thread, which may still want to wake it.
        transfer.outcome = Outcome(easy, code, transfer);
        curl_multi_remove_handle(transfer.multi, easy);
        curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }
    {
        // Under the signal's lock, so a waiter that has just found it running cannot miss the news.
        const std::lock_guard<std::mutex> lock(transfer.signal->mutex);
        transfer.finished = true;
    }
    transfer.signal->finished.notify_all();
    MainThread::Wake();
}

// Waits for the transfers in turn, without delivering them; that is left to Poll. The limits run
// from each start, so the waits overlap: two requests begun at 0 s and 1 s with a limit of 10 s
// hold the caller until 11 s at most, not 20 s. Returns false if a limit passed, and that transfer
// stays on the list.
bool CurlHttpClient::WaitForAnswers() {
    if (transfers.empty()) {
        return true;  // the common frame: nothing pending, no lock taken
    }
    bool allReady = true;
    std::unique_lock<std::mutex> lock(signal->mutex);
    for (const auto& transfer : transfers) {
        const auto bound =
            transfer->started + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                    std::chrono::duration<double>(RequestWaitSeconds(transfer->settings)));
        // Gives up the lock while sleeping, so workers can set `finished`. A transfer that is
        // already finished returns at once.
        if (!signal->finished.wait_until(lock, bound, [&transfer] { return transfer->finished.load(); })) {
            allReady = false;
        }
    }
    return allReady;
}

// Delivers what has finished, on the main thread. Running transfers are left for a later call.
void CurlHttpClient::Poll() {
    // Pass on abort requests made through the request objects.
    for (auto& transfer : transfers) {
        if (transfer->request->AbortRequested() && !transfer->abortSent) {
            transfer->abortSent = true;
            transfer->abort = true;
            if (transfer->multi != nullptr) {
                curl_multi_wakeup(transfer->multi);
            }
        }
    }
    std::vector<std::shared_ptr<Transfer>> done;
    // Moves finished transfers to the back and keeps the order within both groups: A running, B
    // done, C running, D done becomes A, C and then B, D. Callbacks so run in the order the
    // requests were made.
    auto split =
        std::stable_partition(transfers.begin(), transfers.end(),
                              [](const std::shared_ptr<Transfer>& t) { return !t->finished.load(); });
    done.assign(std::make_move_iterator(split), std::make_move_iterator(transfers.end()));
    transfers.erase(split, transfers.end());

    // Callbacks run after the list is settled: they may start new requests.
    for (auto& transfer : done) {
        // The worker has at most its last notifications left, so this is short. It must come
        // before the multi handle is destroyed; a refused request has no thread to join.
        if (transfer->worker.joinable()) {
            transfer->worker.join();
        }
        if (transfer->multi != nullptr) {
            curl_multi_cleanup(transfer->multi);
            transfer->multi = nullptr;
        }
        // Asked again because the abort may have come after the transfer finished, or from a
        // callback earlier in this loop. The answer is then dropped and the callback not run.
        const bool aborted = transfer->request->AbortRequested();
        if (aborted) {
            Finish(*transfer->request, {HttpResult::ConnectionError, 0, "Request aborted", {}});
        } else {
            Finish(*transfer->request, std::move(transfer->outcome));
        }
        if (!aborted && transfer->onComplete) {
            transfer->onComplete(*transfer->request);
        }
    }
}

}  // namespace Platform
