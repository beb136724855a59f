#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "support/LoopbackServer.h"

// The answers a levels download must survive, served by LoopbackServer: error statuses, a body
// shorter or longer than announced, endless and oversized bodies, a compressed bomb, a slow drip,
// silence, redirects, texts that are not a configuration, and configurations the game cannot use.
// Each case says how the HTTP client must end the request; whatever it ends with, the game keeps
// the levels it has.
namespace BadAnswers {

// How the client must end the request.
enum class Outcome {
    Success,              // delivered: the body reaches the levels reader, which must refuse it
    ProtocolError,        // an error status
    ConnectionError,      // no usable answer: refused, cut, silent, stalled, redirected where we do not go
    DataProcessingError,  // an answer that cannot be taken: too large, or a bad encoding
    AnyFailure,           // not delivered, however the client words it
};

struct Case {
    const char* Name;
    Outcome Expected;
    LoopbackServer::Handler Serve;
    bool ClosedPort = false;  // nothing listens: the connection is refused
};

// Where a case is asked for: its server, started here and kept in `server`, or a closed port.
inline std::string LevelsAddress(const Case& test, std::unique_ptr<LoopbackServer>& server) {
    if (test.ClosedPort) {
        return "http://127.0.0.1:" + std::to_string(LoopbackServer::ClosedPort()) + "/levels.json";
    }
    server = std::make_unique<LoopbackServer>(test.Serve);
    return server->Url("/levels.json");
}

// The limits the tests give the client, so silences and stalls end in about a second.
struct Limits {
    static constexpr double TimeoutSeconds = 1.5;
    static constexpr long LowSpeedBytesPerSecond = 100;
    static constexpr long LowSpeedSeconds = 1;
};

inline std::string Answer(const std::string& status, const std::string& body,
                          const std::string& headers = "Content-Type: application/json\r\n") {
    return "HTTP/1.1 " + status + "\r\n" + headers + "Content-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

inline LoopbackServer::Handler Sends(std::string bytes) {
    return [bytes](const LoopbackServer::Connection& c) { c.Send(bytes); };
}

// Waits until the client hangs up or the server stops, sending `bytes` every `every` meanwhile.
inline void Drip(const LoopbackServer::Connection& c, const std::string& bytes,
                 std::chrono::milliseconds every) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!c.Stopping.load() && std::chrono::steady_clock::now() < giveUp) {
        if (::send(c.Socket, bytes.data(), bytes.size(), MSG_NOSIGNAL) <= 0) {
            return;
        }
        std::this_thread::sleep_for(every);
    }
}

// A gzip stream of `size` zero bytes in about size / 160 bytes: deflate with the fixed codes, one
// literal zero, then matches of 258 bytes at distance 1.
inline std::string GzipOfZeros(std::uint32_t size) {
    struct Bits {
        std::string out;
        std::uint32_t pending = 0;
        int count = 0;
        void Put(std::uint32_t value, int bits) {  // least significant bit first
            for (int i = 0; i < bits; ++i) {
                pending |= ((value >> i) & 1u) << count;
                if (++count == 8) {
                    out.push_back(static_cast<char>(pending));
                    pending = 0;
                    count = 0;
                }
            }
        }
        void Code(std::uint32_t code, int bits) {  // Huffman codes go most significant bit first
            for (int i = bits - 1; i >= 0; --i) {
                Put((code >> i) & 1u, 1);
            }
        }
    } bits;
    bits.Put(1, 1);      // the last block
    bits.Put(1, 2);      // fixed Huffman codes
    bits.Code(0x30, 8);  // literal 0
    std::uint32_t written = 1;
    while (written + 258 <= size) {
        bits.Code(0xC5, 8);  // length 258 (symbol 285)
        bits.Code(0, 5);     // distance 1
        written += 258;
    }
    while (written < size) {
        bits.Code(0x30, 8);
        ++written;
    }
    bits.Code(0, 7);  // end of block
    if (bits.count > 0) {
        bits.out.push_back(static_cast<char>(bits.pending));
    }
    std::uint32_t table[256];
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) {
            c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
        table[n] = c;
    }
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::uint32_t i = 0; i < size; ++i) {
        crc = table[crc & 0xFFu] ^ (crc >> 8);
    }
    crc ^= 0xFFFFFFFFu;
    std::string gzip("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03", 10);
    gzip += bits.out;
    for (const std::uint32_t word : {crc, size}) {
        for (int i = 0; i < 4; ++i) {
            gzip.push_back(static_cast<char>((word >> (8 * i)) & 0xFFu));
        }
    }
    return gzip;
}

// A configuration the game could play, to serve with an error status or cut short.
inline std::string PlayableConfiguration() {
    return R"({"Levels": [{"Lvl": 901, "Pack": "Food", "Rows": 7, "Columns": 7, "GridShape": 0, "TilesAmount": 4,
        "Moves": 20, "TargetType": "Tiny", "SpawnDistribution": "Even"}],
        "Targets": [{"Name": "Tiny", "Tile01": 4, "Tile02": 0, "Tile03": 0, "Tile04": 0, "Tile05": 0, "Tile06": 0}],
        "TileDistribution": [{"Name": "Even", "Tile01": 10, "Tile02": 10, "Tile03": 10, "Tile04": 10, "Tile05": 10,
        "Tile06": 10}]})";
}

// The playable configuration with its level row, its objective row and its spawn row replaced.
inline std::string ConfigurationWith(const std::string& level, const std::string& targets,
                                     const std::string& weights) {
    return R"({"Levels": [)" + level + R"(], "Targets": [)" + targets + R"(], "TileDistribution": [)" +
           weights + "]}";
}

inline std::vector<Case> All() {
    using namespace std::chrono_literals;
    const std::string config = PlayableConfiguration();
    std::string deep = R"({"Levels": )";
    deep += std::string(100000, '[') + std::string(100000, ']') + "}";
    std::string wrongTypes = R"({"Levels": [)";
    for (int i = 0; i < 20; ++i) {
        wrongTypes +=
            std::string(i ? "," : "") +
            R"({"Lvl": "1", "Pack": 2, "Rows": [], "Columns": {}, "GridShape": null, "TilesAmount": "5",
                          "Moves": 2.5, "TargetType": 0, "SpawnDistribution": false})";
    }
    wrongTypes += "]}";
    const std::string bomb = GzipOfZeros(16u * 1024u * 1024u);
    // Rows of the playable configuration: a level, its objectives (tile id 0) and even spawn weights.
    const std::string level = R"({"Lvl": 901, "Rows": 7, "Columns": 7, "TilesAmount": 4, "Moves": 20,
        "TargetType": "Tiny", "SpawnDistribution": "Even"})";
    const std::string tiny = R"({"Name": "Tiny", "Tile01": 4})";
    const std::string even = R"({"Name": "Even", "Tile01": 10, "Tile02": 10, "Tile03": 10, "Tile04": 10})";
    std::string numbersAfter = level;
    for (int i = 0; i < 200000; ++i) {
        numbersAfter += ",0";
    }
    std::string tooMany = level;
    for (int i = 0; i < 10000; ++i) {
        tooMany += "," + level;
    }
    return {
        {"not found", Outcome::ProtocolError, Sends(Answer("404 Not Found", "no such file"))},
        {"server error with a configuration as its body", Outcome::ProtocolError,
         Sends(Answer("500 Internal Server Error", config))},
        {"unavailable", Outcome::ProtocolError,
         Sends(Answer("503 Service Unavailable", "", "Retry-After: 120\r\n"))},
        {"forbidden", Outcome::ProtocolError, Sends(Answer("403 Forbidden", "<html>denied</html>"))},
        {"refused", Outcome::ConnectionError, nullptr, true},
        {"closed without an answer", Outcome::ConnectionError, [](const LoopbackServer::Connection&) {}},
        {"not HTTP at all", Outcome::ConnectionError, Sends("SSH-2.0-OpenSSH_9.2\r\n")},
        {"a broken status line", Outcome::ConnectionError, Sends("HTTP/1.1 abc\r\n\r\n" + config)},
        {"a body shorter than announced", Outcome::ConnectionError,
         Sends("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\nConnection: close\r\n\r\n" + config)},
        {"a body longer than announced", Outcome::Success,
         Sends("HTTP/1.1 200 OK\r\nContent-Length: 12\r\nConnection: close\r\n\r\n" + config)},
        {"a chunked body cut short", Outcome::ConnectionError,
         Sends("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n400\r\n" + config.substr(0, 100))},
        {"a chunk size that is no number", Outcome::ConnectionError,
         Sends("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n" + config + "\r\n0\r\n\r\n")},
        {"a huge announced size", Outcome::DataProcessingError,
         Sends("HTTP/1.1 200 OK\r\nContent-Length: 99999999999999\r\n\r\n" + config)},
        {"a negative announced size", Outcome::AnyFailure,
         Sends("HTTP/1.1 200 OK\r\nContent-Length: -5\r\nConnection: close\r\n\r\n" + config)},
        {"an endless body", Outcome::DataProcessingError,
         [](const LoopbackServer::Connection& c) {
             c.Send("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n");
             Drip(c, "10000\r\n" + std::string(0x10000, '[') + "\r\n", 0ms);
         }},
        {"an oversized body without a size", Outcome::DataProcessingError,
         [](const LoopbackServer::Connection& c) {
             c.Send("HTTP/1.0 200 OK\r\n\r\n");
             c.Send(std::string(5u * 1024u * 1024u, ' '));
         }},
        {"a compressed bomb", Outcome::DataProcessingError,
         Sends(Answer("200 OK", bomb, "Content-Encoding: gzip\r\n"))},
        {"a compressed body that is not compressed", Outcome::DataProcessingError,
         Sends(Answer("200 OK", config, "Content-Encoding: gzip\r\n"))},
        {"a slow drip", Outcome::ConnectionError,
         [](const LoopbackServer::Connection& c) {
             c.Send("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n");
             Drip(c, " ", 300ms);
         }},
        {"silence", Outcome::ConnectionError, [](const LoopbackServer::Connection& c) { c.HoldOpen(); }},
        {"silence after the head", Outcome::ConnectionError,
         [](const LoopbackServer::Connection& c) {
             c.Send("HTTP/1.1 200 OK\r\nContent-Length: 500\r\n\r\n");
             c.HoldOpen();
         }},
        {"a redirect to plain HTTP", Outcome::ConnectionError,
         Sends("HTTP/1.1 302 Found\r\nLocation: http://example.com/LevelsConfig.json\r\nContent-Length: "
               "0\r\n\r\n")},
        {"a redirect loop", Outcome::ConnectionError,
         [](const LoopbackServer::Connection& c) {
             const auto start = c.RequestHead.find(' ') + 1;
             const std::string path = c.RequestHead.substr(start, c.RequestHead.find(' ', start) - start);
             c.Send("HTTP/1.1 301 Moved\r\nLocation: " + path + "\r\nContent-Length: 0\r\n\r\n");
         }},
        {"a redirect to a local file", Outcome::ConnectionError,
         Sends("HTTP/1.1 302 Found\r\nLocation: file:///etc/passwd\r\nContent-Length: 0\r\n\r\n")},
        {"no content", Outcome::Success, Sends("HTTP/1.1 204 No Content\r\nConnection: close\r\n\r\n")},
        {"a redirect without a place", Outcome::Success,
         Sends("HTTP/1.1 302 Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n")},
        {"invalid JSON", Outcome::Success, Sends(Answer("200 OK", R"({"Levels": [{"Lvl": 1,)"))},
        {"an HTML page", Outcome::Success, Sends(Answer("200 OK", "<html><body>Bad gateway</body></html>"))},
        {"JSON that is a list", Outcome::Success, Sends(Answer("200 OK", "[1, 2, 3]"))},
        {"JSON that is a number", Outcome::Success, Sends(Answer("200 OK", "42"))},
        {"JSON with other keys", Outcome::Success, Sends(Answer("200 OK", R"({"levels": [{"Lvl": 1}]})"))},
        {"a NUL after the configuration", Outcome::Success,
         Sends(Answer("200 OK", config + std::string(1, '\0')))},
        {"zero levels", Outcome::Success, Sends(Answer("200 OK", R"({"Levels": [], "Targets": []})"))},
        {"rows that are numbers", Outcome::Success, Sends(Answer("200 OK", R"({"Levels": [0, 1, 2]})"))},
        {"rows nested deep", Outcome::Success, Sends(Answer("200 OK", deep))},
        {"rows with every field of the wrong type", Outcome::Success, Sends(Answer("200 OK", wrongTypes))},
        {"empty rows", Outcome::Success, Sends(Answer("200 OK", R"({"Levels": [{}, {}]})"))},
        {"one usable row, then rows that are numbers", Outcome::Success,
         Sends(Answer("200 OK", ConfigurationWith(numbersAfter, tiny, even)))},
        {"more rows than a configuration may hold", Outcome::Success,
         Sends(Answer("200 OK", ConfigurationWith(tooMany, tiny, even)))},
        {"a row without its moves", Outcome::Success,
         Sends(Answer("200 OK", ConfigurationWith(R"({"Lvl": 901, "Rows": 7, "Columns": 7, "TilesAmount": 4,
             "TargetType": "Tiny", "SpawnDistribution": "Even"})",
                                                  tiny, even)))},
        {"a target the spawn weights never produce", Outcome::Success,
         Sends(Answer("200 OK",
                      ConfigurationWith(level, R"({"Name": "Tiny", "Tile01": 4, "Tile04": 4})",
                                        R"({"Name": "Even", "Tile01": 10, "Tile02": 10, "Tile03": 10})")))},
        {"an unknown target name", Outcome::Success,
         Sends(Answer("200 OK", ConfigurationWith(level, R"({"Name": "Small", "Tile01": 4})", even)))},
        {"an unknown spawn name", Outcome::Success,
         Sends(Answer("200 OK", ConfigurationWith(level, tiny, R"({"Name": "Odd", "Tile01": 10, "Tile02": 10,
             "Tile03": 10, "Tile04": 10})")))},
        {"a negative spawn weight", Outcome::Success,
         Sends(
             Answer("200 OK", ConfigurationWith(level, tiny, R"({"Name": "Even", "Tile01": 10, "Tile02": -10,
             "Tile03": 10, "Tile04": 10})")))},
    };
}

}  // namespace BadAnswers
