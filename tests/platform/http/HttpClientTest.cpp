/*
 * Runs the curl client against small servers on this machine and checks what a finished request
 * reports. Get only starts a request; its result and callback arrive through Poll, so most tests
 * start one, hand it to PollUntilDone and then read the result, status, body and error. Server
 * handlers write raw HTTP or stay silent to provoke each ending, and the server's connection count
 * shows whether the client reached the network at all. The last tests end a transfer early, by
 * aborting it and by destroying the client.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

#include "platform/services/HttpClient.h"
#include "platform/services/MainThread.h"
#include "platform/services/http/CurlHttpClient.h"
#include "support/LoopbackServer.h"

using Platform::CurlHttpClient;
using Platform::HttpRequest;
using Platform::HttpResult;

namespace {

// Polls as a frame loop would until the request is delivered (the bound only stops a broken build
// from hanging; nothing here measures speed).
bool PollUntilDone(Platform::HttpClient& client, const HttpRequest& request) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!request.IsDone() && std::chrono::steady_clock::now() < giveUp) {
        client.Poll();
        // Checked again so that no sleep follows the Poll that delivered the request.
        if (!request.IsDone()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    // False when the bound ran out, so the callers' ASSERT_TRUE stops the test before it reads an
    // unfinished result.
    return request.IsDone();
}

std::string Answer(const std::string& statusLine, const std::string& body) {
    // The length is taken from the body, so "hello" is announced as 5 bytes. Connection: close
    // rules out reuse, which lets tests count one connection per request.
    return "HTTP/1.1 " + statusLine + "\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

}  // namespace

TEST(HttpClientTest, SuccessIsDeliveredOnThePollingThreadOnly) {
    LoopbackServer server([](const LoopbackServer::Connection& c) { c.Send(Answer("200 OK", "hello")); });
    CurlHttpClient client;
    // Plain HTTP to this computer must work through the name localhost as well as through the
    // server's own address.
    for (const std::string& url :
         {server.Url("/config.json"), "http://localhost:" + std::to_string(server.Port()) + "/config.json"}) {
        SCOPED_TRACE(url);
        int calls = 0;
        std::thread::id caller;
        auto request = client.Get(url, [&](const HttpRequest& done) {
            ++calls;
            caller = std::this_thread::get_id();
            EXPECT_TRUE(done.IsDone());
        });
        // Nothing has polled yet, so the callback must not have run even if the answer is already
        // here.
        EXPECT_EQ(calls, 0);
        EXPECT_FALSE(request->IsDone());
        ASSERT_TRUE(PollUntilDone(client, *request));
        EXPECT_EQ(request->Result(), HttpResult::Success);
        EXPECT_EQ(request->StatusCode(), 200);
        EXPECT_EQ(request->Body(), "hello");
        EXPECT_EQ(request->Error(), "");
        EXPECT_EQ(calls, 1);
        // The callback ran on the thread that called Poll, which is this one, and not on a worker.
        EXPECT_EQ(caller, std::this_thread::get_id());
        EXPECT_EQ(client.PendingCount(), 0u);
    }
    EXPECT_EQ(server.Connections(), 2);
}

TEST(HttpClientTest, ErrorStatusIsAProtocolErrorWithTheServersBody) {
    LoopbackServer server(
        [](const LoopbackServer::Connection& c) { c.Send(Answer("404 Not Found", "missing")); });
    CurlHttpClient client;
    auto request = client.Get(server.Url("/nothing"));
    ASSERT_TRUE(PollUntilDone(client, *request));
    EXPECT_EQ(request->Result(), HttpResult::ProtocolError);
    EXPECT_EQ(request->StatusCode(), 404);
    EXPECT_TRUE(Contains(request->Error(), "404")) << request->Error();
    // An error status keeps the body that came with it, unlike an oversized answer, whose body is
    // dropped.
    EXPECT_EQ(request->Body(), "missing");
}

TEST(HttpClientTest, RefusedConnectionIsAConnectionError) {
    CurlHttpClient client;
    auto request = client.Get("http://127.0.0.1:" + std::to_string(LoopbackServer::ClosedPort()) + "/");
    ASSERT_TRUE(PollUntilDone(client, *request));
    EXPECT_EQ(request->Result(), HttpResult::ConnectionError);
    // No response line ever arrived, so there is no status to report.
    EXPECT_EQ(request->StatusCode(), 0);
    EXPECT_FALSE(request->Error().empty());
}

TEST(HttpClientTest, SilentServerTimesOut) {
    LoopbackServer server([](const LoopbackServer::Connection& c) { c.HoldOpen(); });
    CurlHttpClient client;
    Platform::HttpSettings settings;
    // Far below the 20 seconds PollUntilDone allows, so it is the client's own limit that ends the
    // request.
    settings.TimeoutSeconds = 0.3;
    client.SetSettings(settings);
    auto request = client.Get(server.Url());
    ASSERT_TRUE(PollUntilDone(client, *request));
    EXPECT_EQ(request->Result(), HttpResult::ConnectionError);
    EXPECT_TRUE(Contains(request->Error(), "timed out")) << request->Error();
}

// An announced size can be refused from the header alone, while chunked and close-delimited bodies
// must be counted as they arrive. The limit is inclusive: 1000 bytes pass under a limit of 1000,
// and 5000 fail however they are framed.
TEST(HttpClientTest, BodyLimitHoldsWhetherTheSizeIsAnnouncedOrNot) {
    struct Case {
        const char* name;
        size_t bodyBytes;
        bool announced;
        bool chunked;
        HttpResult expected;
    };
    const Case cases[] = {
        {"announced", 5000, true, false, HttpResult::DataProcessingError},
        {"chunked", 5000, false, true, HttpResult::DataProcessingError},
        {"close-delimited", 5000, false, false, HttpResult::DataProcessingError},
        {"chunked at the limit", 1000, false, true, HttpResult::Success},
        {"close-delimited at the limit", 1000, false, false, HttpResult::Success},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        LoopbackServer server([&test](const LoopbackServer::Connection& c) {
            const std::string body(test.bodyBytes, 'x');
            if (test.announced) {
                c.Send(Answer("200 OK", body));
            } else if (test.chunked) {
                c.Send("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n");
                // Pieces of 250 bytes: 5000 bytes make 20 chunks, so the limit is crossed partway
                // through, and 1000 bytes make exactly 4.
                for (size_t at = 0; at < body.size(); at += 250) {
                    const std::string piece = body.substr(at, 250);
                    char size[16];
                    // Chunk sizes are written in hexadecimal, so 250 goes out as "fa".
                    std::snprintf(size, sizeof size, "%zx\r\n", piece.size());
                    c.Send(size + piece + "\r\n");
                }
                // The zero-sized chunk marks the end of the body; without it the client would see
                // a cut-off transfer.
                c.Send("0\r\n\r\n");
            } else {
                c.Send("HTTP/1.0 200 OK\r\n\r\n" + body);  // ends when the connection closes
            }
        });
        CurlHttpClient client;
        Platform::HttpSettings settings;
        settings.MaxBodyBytes = 1000;
        client.SetSettings(settings);
        auto request = client.Get(server.Url());
        ASSERT_TRUE(PollUntilDone(client, *request));
        EXPECT_EQ(request->Result(), test.expected) << request->Error();
        if (test.expected == HttpResult::Success) {
            EXPECT_EQ(request->Body().size(), test.bodyBytes);
        } else {
            EXPECT_TRUE(Contains(request->Error(), "larger than 1000 bytes")) << request->Error();
            EXPECT_TRUE(request->Body().empty());
        }
    }
}

TEST(HttpClientTest, InsecureOrForeignAddressesAreRefusedWithoutARequest) {
    LoopbackServer server(
        [](const LoopbackServer::Connection& c) { c.Send(Answer("200 OK", "should not be read")); });
    // Most cases carry the live server's port, so an address mistaken for this computer would show
    // up as a connection.
    const std::string port = std::to_string(server.Port());
    struct Case {
        std::string url;
        HttpResult expected;
        const char* errorPart;
    };
    // Some hosts merely begin with a loopback name, which a prefix comparison would accept. In the
    // one with "@example.com", everything before the @ is user information and the real host is
    // example.com.
    const Case cases[] = {
        {"http://example.com/LevelsConfig.json", HttpResult::ConnectionError, "plain HTTP"},
        {"http://192.0.2.1:" + port + "/", HttpResult::ConnectionError, "plain HTTP"},
        {"http://127.0.0.1.example.com:" + port + "/", HttpResult::ConnectionError, "plain HTTP"},
        {"http://localhost.example.com:" + port + "/", HttpResult::ConnectionError, "plain HTTP"},
        {"ftp://127.0.0.1:" + port + "/", HttpResult::ConnectionError, "only HTTPS"},
        {"file:///etc/hostname", HttpResult::ConnectionError, "only HTTPS"},
        {"no address at all", HttpResult::DataProcessingError, "Malformed URL"},
        // Addresses other URL readers could take to this computer or elsewhere are not guessed at.
        {"http://127.0.0.1:" + port + "@example.com/", HttpResult::ConnectionError, "plain HTTP"},
        {"http://example.com\\@127.0.0.1:" + port + "/", HttpResult::DataProcessingError, "Malformed URL"},
        {"http://a@b@127.0.0.1:" + port + "/", HttpResult::DataProcessingError, "Malformed URL"},
        {"http://127.0.0.1:" + port + " /", HttpResult::DataProcessingError, "Malformed URL"},
    };
    CurlHttpClient client;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.url);
        bool called = false;
        auto request = client.Get(test.url, [&called](const HttpRequest&) { called = true; });
        EXPECT_FALSE(request->IsDone());  // even a refusal arrives through Poll
        // A single Poll is enough, because a refusal waits for no network traffic.
        client.Poll();
        ASSERT_TRUE(request->IsDone());
        EXPECT_TRUE(called);
        EXPECT_EQ(request->Result(), test.expected);
        EXPECT_TRUE(Contains(request->Error(), test.errorPart)) << request->Error();
    }
    EXPECT_EQ(server.Connections(), 0);
}

// The target is on the same server and would be accepted if passed to Get directly; it is refused
// because a redirect led there.
TEST(HttpClientTest, RedirectsToPlainHttpAreNotFollowed) {
    std::string target;
    LoopbackServer server([&target](const LoopbackServer::Connection& c) {
        c.Send("HTTP/1.1 302 Found\r\nLocation: " + target + "\r\nContent-Length: 0\r\n\r\n");
    });
    // The address holds the server's port, known only once the server exists. The handler reads
    // target by reference, so it must be set before the first request.
    target = server.Url("/elsewhere");
    CurlHttpClient client;
    auto request = client.Get(server.Url("/start"));
    ASSERT_TRUE(PollUntilDone(client, *request));
    EXPECT_EQ(request->Result(), HttpResult::ConnectionError);
    EXPECT_TRUE(Contains(request->Error(), "http")) << request->Error();
    // Only /start was fetched; following the redirect would have made a second connection.
    EXPECT_EQ(server.Connections(), 1);
}

TEST(HttpClientTest, AbortedRequestEndsWithoutItsCallback) {
    LoopbackServer server([](const LoopbackServer::Connection& c) { c.HoldOpen(); });
    CurlHttpClient client;
    bool called = false;
    auto request = client.Get(server.Url(), [&called](const HttpRequest&) { called = true; });
    // Waits for the server to see the connection, so that the abort hits a transfer under way and
    // not one still to start.
    while (server.Connections() == 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    request->Abort();
    // An aborted request still needs polling to become done; only its callback is dropped.
    ASSERT_TRUE(PollUntilDone(client, *request));
    EXPECT_EQ(request->Result(), HttpResult::ConnectionError);
    EXPECT_EQ(request->Error(), "Request aborted");
    EXPECT_FALSE(called);
}

TEST(HttpClientTest, DestroyingTheClientMidTransferStopsIt) {
    LoopbackServer server([](const LoopbackServer::Connection& c) { c.HoldOpen(); });
    bool called = false;
    int wakes = 0;
    // Kept outside the client's scope so the request can be inspected after the client is gone.
    std::shared_ptr<HttpRequest> request;
    Platform::MainThread::SetWakeHandler([&wakes] { ++wakes; });
    {
        CurlHttpClient client;
        request = client.Get(server.Url(), [&called](const HttpRequest&) { called = true; });
        while (server.Connections() == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }  // must return promptly, not after the 30 s time-out
    EXPECT_FALSE(called);
    EXPECT_FALSE(request->IsDone());  // never delivered: nobody polls a destroyed client
    // The handler refers to the local wakes, so it is removed before this test returns.
    Platform::MainThread::SetWakeHandler({});
    EXPECT_EQ(wakes, 1);  // the worker still said it was finished
}
