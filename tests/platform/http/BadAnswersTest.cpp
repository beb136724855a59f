/*
 * Sends one GET for each case in the BadAnswers table and checks how the request ends. Each case
 * gets its own server slot, client and short limits, and the loop polls until the request is done
 * before reading its result. A second test checks the compressed body that GzipOfZeros builds.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/services/http/CurlHttpClient.h"
#include "support/BadAnswers.h"

namespace {

using BadAnswers::Outcome;
using Platform::HttpResult;

TEST(BadAnswersTest, EveryBadAnswerEndsTheRequestAsItShould) {
    for (const BadAnswers::Case& test : BadAnswers::All()) {
        SCOPED_TRACE(test.Name);
        // Declared before the client, so it is destroyed after it: a server placed here outlives
        // the transfer.
        std::unique_ptr<LoopbackServer> server;
        const std::string url = BadAnswers::LevelsAddress(test, server);
        Platform::CurlHttpClient client;
        Platform::HttpSettings settings;
        settings.TimeoutSeconds = BadAnswers::Limits::TimeoutSeconds;
        settings.ConnectTimeoutSeconds = BadAnswers::Limits::TimeoutSeconds;
        settings.LowSpeedBytesPerSecond = BadAnswers::Limits::LowSpeedBytesPerSecond;
        settings.LowSpeedSeconds = BadAnswers::Limits::LowSpeedSeconds;
        client.SetSettings(settings);
        auto request = client.Get(url);
        // Far-off bound: a request that never ends fails the assertion below instead of hanging
        // the run.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!request->IsDone() && std::chrono::steady_clock::now() < giveUp) {
            client.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_TRUE(request->IsDone());
        const HttpResult result = request->Result();
        switch (test.Expected) {
            case Outcome::Success:
                EXPECT_EQ(result, HttpResult::Success) << request->Error();
                EXPECT_LE(request->Body().size(), settings.MaxBodyBytes);
                break;
            case Outcome::ProtocolError:
                EXPECT_EQ(result, HttpResult::ProtocolError) << request->Error();
                break;
            case Outcome::ConnectionError:
                EXPECT_EQ(result, HttpResult::ConnectionError) << request->Error();
                break;
            case Outcome::DataProcessingError:
                EXPECT_EQ(result, HttpResult::DataProcessingError) << request->Error();
                EXPECT_TRUE(request->Body().empty());
                break;
            case Outcome::AnyFailure:
                // A wrongly accepted answer is best explained by its body, cut to 200 characters
                // to keep the log short.
                EXPECT_NE(result, HttpResult::Success) << request->Body().substr(0, 200);
                break;
        }
        if (result != HttpResult::Success) {
            EXPECT_FALSE(request->Error().empty());
        }
    }
}

TEST(BadAnswersTest, TheCompressedBombIsSmallAndWouldDecodeFarPastTheLimit) {
    // 16 MiB is 16,777,216 zero bytes; staying under 122,880 compressed means a ratio above 136 to
    // 1.
    const std::string bomb = BadAnswers::GzipOfZeros(16u * 1024u * 1024u);
    EXPECT_LT(bomb.size(), 120u * 1024u);
    // These two bytes open every gzip stream.
    EXPECT_EQ(bomb.substr(0, 2), "\x1f\x8b");
}

}  // namespace
