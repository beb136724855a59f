/*
 * Tests how analytics events are buffered, stored as lines in a file and posted to an endpoint.
 * The tests log events through the one shared client, then look at the stored file or at the
 * requests a loopback server has recorded. Callbacks and transfers move on only while the test
 * polls the main thread, so each wait is a polling loop. Uploads need an installed HTTP client and
 * an endpoint address, both set before the dependency check is passed.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/AnalyticsClient.h"
#include "platform/services/FileStore.h"
#include "platform/services/Log.h"
#include "platform/services/MainThread.h"
#include "platform/services/TaskRunner.h"
#include "platform/services/http/CurlHttpClient.h"
#include "support/LoopbackServer.h"

namespace {

// Gives each test a data folder of its own. The client is a single instance shared by all tests,
// so it is reset before and after each one, or buffered events and the endpoint could reach the
// next test.
class AnalyticsClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps runs of other builds on this machine out of the way.
        dir = std::filesystem::temp_directory_path() / "tumbletap-analytics-tests" /
              (std::string(info->name()) + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        // The folder is emptied before it becomes the data directory, so lines left by an earlier
        // run with the same process id cannot be counted.
        Platform::FileStore::SetDataDirectory(dir);
        client.Reset();
    }
    void TearDown() override {
        client.Reset();
        Platform::HttpClient::Install(nullptr);
        std::filesystem::remove_all(dir);
    }
    std::vector<std::string> StoredLines() const {
        std::vector<std::string> lines;
        // A store that does not exist yet reads as empty text and gives no lines; the newline that
        // ends the last line adds no empty entry.
        std::istringstream in(Platform::FileStore::ReadAll(client.StorePath()).value_or(""));
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        return lines;
    }
    // Runs the dependency check to its end, as the frames of the loading scene would.
    void PassCheck() {
        bool done = false;
        client.CheckAndFixDependenciesAsync([&](AnalyticsClient::DependencyStatus status) {
            EXPECT_EQ(status, AnalyticsClient::DependencyStatus::Available);
            // Collection is switched on inside the callback, so once done is true the client both
            // has passed its check and may store events.
            client.SetAnalyticsCollectionEnabled(true);
            done = true;
        });
        // At most 500 polls with 2 ms between them, so a check that never ends fails the test
        // after about a second or a little more instead of hanging it.
        for (int i = 0; i < 500 && !done; ++i) {
            Platform::MainThread::Poll();  // as the engine's frame does
            if (!done) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        }
        ASSERT_TRUE(done);
    }

    std::filesystem::path dir;
    AnalyticsClient& client = AnalyticsClient::Instance();
};

TEST_F(AnalyticsClientTest, EventsWaitForTheCheckThenAreStoredWithTheirUtcTime) {
    client.LogEvent("level_complete_0");
    // Before the check the event is held in memory only: one is buffered and the file has no
    // lines. After it the file must hold both, the early event first.
    EXPECT_EQ(client.Buffered(), 1u);
    EXPECT_TRUE(StoredLines().empty());
    PassCheck();
    client.LogEvent("level_complete_1");
    const auto lines = StoredLines();
    ASSERT_EQ(lines.size(), 2u);
    // regex_match needs the whole line to fit, so a further key, another key order or a time
    // without the closing Z would fail.
    const std::regex line(R"(\{"event":"level_complete_\d","time":"\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ"\})");
    EXPECT_TRUE(std::regex_match(lines[0], line)) << lines[0];
    EXPECT_NE(lines[1].find("level_complete_1"), std::string::npos);
}

// A loopback analytics endpoint: keeps each request it receives (head and body) and answers with
// `status`; while `hold` is set it keeps the answer back.
class Endpoint {
public:
    explicit Endpoint(std::string status = "204 No Content")
        : status(std::move(status)),
          server([this](const LoopbackServer::Connection& connection) { Serve(connection); }) {}

    std::vector<std::string> Received() {
        // Serve adds requests from the server's side while the test reads, so a copy is handed out
        // under the lock.
        std::lock_guard<std::mutex> lock(mutex);
        return received;
    }
    std::string Url() const { return server.Url("/events"); }
    std::atomic<bool> hold{false};

private:
    void Serve(const LoopbackServer::Connection& connection) {
        // The head holds the request line and headers; the body follows (small, in one piece here).
        std::string request = connection.RequestHead;
        char buffer[4096];
        pollfd watch{connection.Socket, POLLIN, 0};
        // The body may already have come with the head; only when no event name is found there
        // does this wait, up to 1000 ms, for one more piece of at most 4096 bytes. If none comes,
        // the head alone is recorded.
        if (request.find("level_complete") == std::string::npos && ::poll(&watch, 1, 1000) > 0) {
            const ssize_t n = ::recv(connection.Socket, buffer, sizeof buffer, 0);
            if (n > 0) {
                request.append(buffer, static_cast<size_t>(n));
            }
        }
        {
            // The lock ends with this block, before the wait below; otherwise Received() would
            // block for as long as the answer is held back. The request also counts as received
            // before it is answered.
            std::lock_guard<std::mutex> lock(mutex);
            received.push_back(request);
        }
        // Stopping ends the wait too, so the server can shut down while hold is still set.
        while (hold.load() && !connection.Stopping.load()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        connection.Send("HTTP/1.1 " + status + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    }

    std::string status;
    std::mutex mutex;
    std::vector<std::string> received;
    // Declared last, so it is built after the members Serve uses and destroyed before them.
    LoopbackServer server;
};

// Frames, as far as the uploads are concerned: polls until `count` requests have arrived and every
// transfer has been delivered (the bound only stops a broken build from hanging).
bool PollUntilReceived(Endpoint& endpoint, Platform::HttpClient& http, size_t count) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < giveUp) {
        Platform::MainThread::Poll();
        // A request is recorded before its answer is sent, so the count alone does not show that
        // the client has handled the answer; no transfer may be pending either.
        if (endpoint.Received().size() >= count && http.PendingCount() == 0) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST_F(AnalyticsClientTest, WithAnEndpointTheStoredLinesNotSentYetArePosted) {
    Endpoint endpoint;
    Platform::CurlHttpClient http;
    Platform::HttpClient::Install(&http);
    client.SetUploadEndpoint(endpoint.Url());
    PassCheck();
    client.LogEvent("level_complete_0");
    // The first upload must have ended before the next event is logged, so that the second request
    // shows what is left to send after a success.
    ASSERT_TRUE(PollUntilReceived(endpoint, http, 1));
    client.LogEvent("level_complete_1");
    ASSERT_TRUE(PollUntilReceived(endpoint, http, 2));
    const auto received = endpoint.Received();
    ASSERT_EQ(received.size(), 2u);
    // rfind with position 0 can match only at the start, so this checks the request line and not
    // some later text.
    EXPECT_EQ(received[0].rfind("POST /events", 0), 0u) << received[0];
    EXPECT_TRUE(Has(received[0], "Content-Type: application/x-ndjson"));
    EXPECT_TRUE(Has(received[0], "level_complete_0"));
    // The second upload carries only the line stored since.
    EXPECT_FALSE(Has(received[1], "level_complete_0")) << received[1];
    EXPECT_TRUE(Has(received[1], "level_complete_1"));
}

TEST_F(AnalyticsClientTest, AnEventStoredWhileAnUploadIsUnderWayIsPostedWhenItEnds) {
    // Whether the upload under way succeeds or fails, the event stored meanwhile does not wait for a
    // later event; after a failure the second upload also carries the lines that did not arrive.
    for (const std::string status : {"204 No Content", "500 Internal Server Error"}) {
        SCOPED_TRACE(status);
        // Each pass starts with an empty store and a reset client; lines left by the first status
        // would otherwise turn up in the uploads of the second.
        std::filesystem::remove_all(dir);
        client.Reset();
        Endpoint endpoint(status);
        // Set before any event is logged, so the very first answer is already held back.
        endpoint.hold = true;
        Platform::CurlHttpClient http;
        Platform::HttpClient::Install(&http);
        client.SetUploadEndpoint(endpoint.Url());
        PassCheck();
        client.LogEvent("level_complete_0");
        while (endpoint.Received().empty()) {
            Platform::MainThread::Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        client.LogEvent("level_complete_1");  // the first upload is still waiting for its answer
        // The second event must not open a second upload beside the one still waiting.
        EXPECT_EQ(endpoint.Received().size(), 1u);
        endpoint.hold = false;
        ASSERT_TRUE(PollUntilReceived(endpoint, http, 2));
        const auto received = endpoint.Received();
        ASSERT_EQ(received.size(), 2u);
        EXPECT_TRUE(Has(received[1], "level_complete_1")) << received[1];
        // For 204 the first event has arrived and must be missing from the second request; for 500
        // it must be there again beside the new one.
        EXPECT_EQ(Has(received[1], "level_complete_0"), status[0] == '5') << received[1];
        // The HTTP client is local to this pass, so it is uninstalled before it is destroyed.
        Platform::HttpClient::Install(nullptr);
    }
}

TEST_F(AnalyticsClientTest, OnlyTheGamesOwnEventLinesAreUploaded) {
    const std::string own = R"({"event":"level_complete_0","time":"2026-01-02T03:04:05Z"})";
    // Lines the game never writes: other keys, another shape of time, not JSON, not an object.
    ASSERT_TRUE(Platform::FileStore::WriteAtomic(
        client.StorePath(),
        own + "\n" + R"({"event":"level_complete_1","time":"2026-01-02T03:04:05Z","card":"4929"})" + "\n" +
            R"({"event":"x","time":"yesterday"})" + "\nnot json\n[1]\n"));
    Endpoint endpoint;
    Platform::CurlHttpClient http;
    Platform::HttpClient::Install(&http);
    client.SetUploadEndpoint(endpoint.Url());
    // Capturing starts before the check and the upload, so the warning about skipped lines is
    // caught wherever in them it is logged.
    ScopedLogCapture log;
    PassCheck();
    client.LogEvent("level_complete_2");
    ASSERT_TRUE(PollUntilReceived(endpoint, http, 1));
    const std::string body = endpoint.Received()[0];
    EXPECT_TRUE(Has(body, own)) << body;
    EXPECT_TRUE(Has(body, "level_complete_2")) << body;
    for (const char* foreign : {"4929", "yesterday", "not json", "[1]"}) {
        EXPECT_FALSE(Has(body, foreign)) << foreign;
    }
    // The file was given five lines: the game's own one, and four others, namely the one with the
    // extra card key, the one with the time "yesterday", the plain text and the array.
    EXPECT_TRUE(log.Sink().Contains(Platform::LogLevel::Warning,
                                    "Analytics: 4 stored lines are not events of the game and are not sent"));
    // The mask leaves only the nine permission bits, which must be exactly read and write for the
    // owner, although the file was first written by the test.
    EXPECT_EQ(std::filesystem::status(client.StorePath()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(AnalyticsClientTest, ACheckWhoseOwnerWentNeverCallsBack) {
    bool called = false;
    client.CheckAndFixDependenciesAsync([&called](AnalyticsClient::DependencyStatus) { called = true; });
    client.CancelDependencyCheck();
    // Twenty polls give a callback that had survived the cancelling the chance to run; the task
    // runner must have nothing pending either.
    for (int i = 0; i < 20; ++i) {
        Platform::MainThread::Poll();
    }
    EXPECT_FALSE(called);
    EXPECT_EQ(Platform::Tasks().PendingCount(), 0u);
}

// Runs without the fixture, so it makes and removes its own folder, named by process id as well.
TEST(StatsClient, RecordsItsStart) {
    const auto dir = std::filesystem::temp_directory_path() / "tumbletap-analytics-tests" /
                     ("stats-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    Platform::FileStore::SetDataDirectory(dir);
    StatsClient::Initialize();
    const auto text = Platform::FileStore::ReadAll(dir / "stats.jsonl").value_or("");
    EXPECT_NE(text.find(R"("event":"started")"), std::string::npos) << text;
    EXPECT_EQ(std::filesystem::status(dir / "stats.jsonl").permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    std::filesystem::remove_all(dir);
}

}  // namespace
