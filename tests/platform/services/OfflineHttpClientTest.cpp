/*
 * Checks that the offline HTTP client holds requests until Poll and then answers them from its
 * canned responses.
 */
#include <gtest/gtest.h>

#include "platform/services/OfflineHttpClient.h"

using Platform::HttpResult;

namespace {

TEST(OfflineHttpClient, AnswersFromItsTableInPollUnderTheAddressRule) {
    Platform::OfflineHttpClient client;
    client.SetResponse("https://levels.example/config.json", {HttpResult::Success, 200, "", "{}"});
    client.SetResponse("http://levels.example/config.json", {HttpResult::Success, 200, "", "{}"});
    int calls = 0;
    auto known = client.Get("https://levels.example/config.json", [&calls](const auto&) { ++calls; });
    auto unknown = client.Get("https://levels.example/other.json");
    auto insecure = client.Get("http://levels.example/config.json");  // canned, but never fetched
    // Get only queues: all three requests stay pending until the one Poll below settles them
    // together.
    EXPECT_FALSE(known->IsDone());
    EXPECT_EQ(client.PendingCount(), 3u);
    client.Poll();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(known->Result(), HttpResult::Success);
    EXPECT_EQ(known->Body(), "{}");
    EXPECT_EQ(unknown->Result(), HttpResult::ConnectionError);
    EXPECT_FALSE(unknown->Error().empty());
    // This address does have a canned 200 answer, so the failure and its mention of plain HTTP
    // show that the address rule wins over the table.
    EXPECT_EQ(insecure->Result(), HttpResult::ConnectionError);
    EXPECT_NE(insecure->Error().find("plain HTTP"), std::string::npos) << insecure->Error();
    EXPECT_EQ(client.PendingCount(), 0u);
}

}  // namespace
