/*
 * Checks which addresses may be fetched: HTTPS to any host, plain HTTP only to a loopback host,
 * and no other scheme. Tables of addresses go through CheckHttpAddress, and IsLoopbackHost is
 * tested separately on bare hosts. Refusals come in two kinds, told apart by their result: a
 * well-formed address that isn't permitted gives ConnectionError, and a text that can't be read in
 * just one way gives DataProcessingError.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/services/HttpAddress.h"

using Platform::CheckHttpAddress;
using Platform::HttpResult;

namespace {

TEST(HttpAddress, HttpsAnywherePlainHttpOnlyToThisComputer) {
    struct Case {
        const char* url;
        bool allowed;
        // True only for plain HTTP that is allowed; a refused http address expects false here too.
        bool plain;
    };
    const Case cases[] = {
        {"https://levels.example.org/LevelsConfig.json", true, false},
        {"HTTPS://levels.example.org/x?y=1#z", true, false},
        {"https://levels.example.org:8443", true, false},
        {"https://[2001:db8::1]/x", true, false},
        {"http://127.0.0.1:8080/levels.json", true, true},
        {"http://localhost:8080/levels.json", true, true},
        {"http://LOCALHOST/levels.json", true, true},
        {"http://[::1]:8080/levels.json", true, true},
        {"http://user@localhost:9/levels.json", true, true},
        {"http://127.1.2.3/", true, true},
        {"http://levels.example.org/LevelsConfig.json", false, false},
        {"http://127.0.0.1.example.org/levels.json", false, false},
        {"http://localhost.example.org/levels.json", false, false},
        {"http://localhost@example.org/", false, false},
        {"http://127.0.0.1:80@example.org/", false, false},
        {"http://example.org#@localhost/", false, false},
        {"http://example.org?@localhost/", false, false},
        {"http://%6cocalhost/", false, false},
        {"http://127.1/", false, false},
        {"http://0x7f000001/", false, false},
        {"http://[::ffff:127.0.0.1]/", false, false},
        {"ftp://levels.example.org/x", false, false},
        {"file:///etc/passwd", false, false},
        {"", false, false},
    };
    for (const Case& c : cases) {
        const auto check = CheckHttpAddress(c.url);
        EXPECT_EQ(check.Allowed, c.allowed) << c.url;
        EXPECT_EQ(check.PlainHttp, c.plain) << c.url;
        if (!c.allowed) {
            EXPECT_NE(check.Refusal.Result, HttpResult::Success) << c.url;
            // The error quotes the address as given. For the empty address find returns 0, so that
            // row passes here whatever the error says.
            EXPECT_NE(check.Refusal.Error.find(c.url), std::string::npos) << check.Refusal.Error;
        }
    }
}

TEST(HttpAddress, TextsOtherReadersCouldTakeElsewhereAreMalformedNotGuessed) {
    const std::string cases[] = {
        "no address at all",
        "https:/levels.example.org/",
        "https://",
        "https:///path",
        "http://example.org\\@localhost/",
        "http://a@b@localhost/",
        "http://local host/",
        "http://localhost/\x01",
        "http://localhost/caf\xc3\xa9",
        "http://localhost:8o/",
        "http://localhost:123456/",
        "http://localhost:65536/",
        "http://[::1/",
        "http://[::1]x/",
        "http://[fe80::1%25eth0]/",
        "http://:80/",
        std::string("http://localhost\0.example.org/", 30),
    };
    for (const std::string& url : cases) {
        const auto check = CheckHttpAddress(url);
        EXPECT_FALSE(check.Allowed) << url;
        EXPECT_EQ(check.Refusal.Result, HttpResult::DataProcessingError) << url;
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        EXPECT_EQ(check.Refusal.Error.rfind("Malformed URL: ", 0), 0u) << check.Refusal.Error;
    }
}

TEST(HttpAddress, RefusalsSayWhy) {
    const auto insecure = CheckHttpAddress("http://levels.example.org/x");
    EXPECT_EQ(insecure.Refusal.Result, HttpResult::ConnectionError);
    EXPECT_EQ(insecure.Refusal.Error,
              "Refused insecure request: plain HTTP is only allowed to this computer, use HTTPS: "
              "http://levels.example.org/x");
    EXPECT_EQ(insecure.Scheme, "http");
    // The scheme is lowercased for the comparison and in the message, while the address is quoted
    // as it was typed.
    const auto other = CheckHttpAddress("FTP://levels.example.org/x");
    EXPECT_EQ(other.Refusal.Result, HttpResult::ConnectionError);
    EXPECT_EQ(other.Refusal.Error,
              "Refused request: only HTTPS addresses are fetched, not ftp: FTP://levels.example.org/x");
    // The scheme is filled in even though this address has no host and is refused as malformed.
    EXPECT_EQ(CheckHttpAddress("https://").Scheme, "https");
}

TEST(HttpAddress, LoopbackHostsAreRecognisedExactly) {
    struct Case {
        const char* host;
        bool loopback;
    };
    // All of 127.x.x.x counts, so its neighbours 126 and 128 mark the edges. IPv6 ::1 is accepted
    // in longer spellings, with or without brackets. IPv4 needs four decimal parts up to 255
    // without a leading zero: "0177.0.0.1" is refused because some readers take 0177 as octal 127.
    const Case cases[] = {
        {"localhost", true},
        {"LocalHost", true},
        {"127.0.0.1", true},
        {"127.255.255.254", true},
        {"::1", true},
        {"[::1]", true},
        {"0:0:0:0:0:0:0:1", true},
        {"[0::1]", true},
        {"128.0.0.1", false},
        {"126.0.0.1", false},
        {"127.0.0.1.evil", false},
        {"localhost.evil", false},
        {"0177.0.0.1", false},
        {"127.0.0", false},
        {"127.0.0.256", false},
        {"::2", false},
        {"::ffff:7f00:1", false},
        {"1::1", false},
        {"", false},
        {"::1::", false},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(Platform::IsLoopbackHost(test.host), test.loopback) << test.host;
    }
}

}  // namespace
