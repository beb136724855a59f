#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <mutex>
#include <regex>
#include <thread>

#include "app/AnalyticsClient.h"
#include "platform/services/FileStore.h"
#include "platform/services/http/CurlHttpClient.h"
#include "support/LoopbackServer.h"

namespace {

class AnalyticsClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() / "tumbletap-analytics-tests" / info->name();
        std::filesystem::remove_all(dir);
        Platform::FileStore::SetDataDirectory(dir);
        client.Reset();
    }
    void TearDown() override {
        client.Reset();
        Platform::HttpClient::Install(nullptr);
    }
    std::vector<std::string> StoredLines() const {
        std::vector<std::string> lines;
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
            client.SetAnalyticsCollectionEnabled(true);
            done = true;
        });
        for (int i = 0; i < 500 && !done; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            client.Poll();
        }
        ASSERT_TRUE(done);
    }

    std::filesystem::path dir;
    AnalyticsClient& client = AnalyticsClient::Instance();
};

TEST_F(AnalyticsClientTest, EventsWaitForTheCheckThenAreStoredWithTheirUtcTime) {
    client.LogEvent("level_complete_0");
    EXPECT_EQ(client.Buffered(), 1u);
    EXPECT_TRUE(StoredLines().empty());
    PassCheck();
    client.LogEvent("level_complete_1");
    const auto lines = StoredLines();
    ASSERT_EQ(lines.size(), 2u);
    const std::regex line(R"(\{"event":"level_complete_\d","time":"\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ"\})");
    EXPECT_TRUE(std::regex_match(lines[0], line)) << lines[0];
    EXPECT_NE(lines[1].find("level_complete_1"), std::string::npos);
}

TEST_F(AnalyticsClientTest, WithAnEndpointTheStoredLinesNotSentYetArePosted) {
    std::mutex mutex;
    std::vector<std::string> received;
    LoopbackServer server([&](const LoopbackServer::Connection& connection) {
        // The head holds the request line and headers; the body follows (small, in one piece here).
        std::string request = connection.RequestHead;
        char buffer[4096];
        pollfd watch{connection.Socket, POLLIN, 0};
        if (::poll(&watch, 1, 100) > 0) {
            const ssize_t n = ::recv(connection.Socket, buffer, sizeof buffer, 0);
            if (n > 0) {
                request.append(buffer, static_cast<size_t>(n));
            }
        }
        {
            std::lock_guard<std::mutex> lock(mutex);
            received.push_back(request);
        }
        connection.Send("HTTP/1.1 204 No Content\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    });
    Platform::CurlHttpClient http;
    Platform::HttpClient::Install(&http);
    client.SetUploadEndpoint(server.Url("/events"));
    PassCheck();
    auto waitFor = [&](size_t count) {
        for (int i = 0; i < 500; ++i) {
            http.Poll();
            std::lock_guard<std::mutex> lock(mutex);
            if (received.size() >= count && http.PendingCount() == 0) {
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    };
    client.LogEvent("level_complete_0");
    waitFor(1);
    client.LogEvent("level_complete_1");
    waitFor(2);
    std::lock_guard<std::mutex> lock(mutex);
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].rfind("POST /events", 0), 0u) << received[0];
    EXPECT_NE(received[0].find("Content-Type: application/x-ndjson"), std::string::npos);
    EXPECT_NE(received[0].find("level_complete_0"), std::string::npos);
    // The second upload carries only the line stored since.
    EXPECT_EQ(received[1].find("level_complete_0"), std::string::npos) << received[1];
    EXPECT_NE(received[1].find("level_complete_1"), std::string::npos);
}

TEST(StatsClient, RecordsItsStart) {
    const auto dir = std::filesystem::temp_directory_path() / "tumbletap-analytics-tests" / "stats";
    std::filesystem::remove_all(dir);
    Platform::FileStore::SetDataDirectory(dir);
    StatsClient::Initialize();
    const auto text = Platform::FileStore::ReadAll(dir / "stats.jsonl").value_or("");
    EXPECT_NE(text.find(R"("event":"started")"), std::string::npos) << text;
}

}  // namespace
