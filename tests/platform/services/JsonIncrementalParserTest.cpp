/*
 * Holds the step-by-step JSON reader to the whole-text Json::Parse, which serves as the reference:
 * both must accept or reject the same text and build the same values. Incrementally drives one
 * parser to its end, AgreesWithParse repeats that for four slice sizes and compares the trees
 * through Same, and the first three tests feed it hand-picked texts, damaged copies of one sample
 * and a public corpus. The last two tests leave the reference aside and look at very deep nesting
 * and at the exact wording of errors.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/services/FileStore.h"
#include "platform/services/Json.h"
#include "platform/services/JsonIncrementalParser.h"
#include "support/JsonCorpus.h"

using Platform::Json::IncrementalParser;
using Platform::Json::Value;

namespace {

// Equal values of equal types all the way down (an unsigned 1 and a signed 1 differ here).
::testing::AssertionResult Same(const Value& a, const Value& b) {
    // The type goes first because the text of two values can match while their types differ: a
    // signed and an unsigned 1 both dump as 1, so the comparison at the end would miss it.
    if (a.type() != b.type()) {
        return ::testing::AssertionFailure() << a.type_name() << " vs " << b.type_name();
    }
    if (a.is_array()) {
        if (a.size() != b.size()) {
            return ::testing::AssertionFailure() << "array sizes " << a.size() << " vs " << b.size();
        }
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (auto same = Same(a[i], b[i]); !same) {
                return same;
            }
        }
        return ::testing::AssertionSuccess();
    }
    if (a.is_object()) {
        if (a.size() != b.size()) {
            return ::testing::AssertionFailure() << "object sizes " << a.size() << " vs " << b.size();
        }
        // The sizes are known to be equal here, so finding every key of a in b leaves no room for
        // an extra key in b.
        for (auto it = a.begin(); it != a.end(); ++it) {
            auto other = b.find(it.key());
            if (other == b.end()) {
                return ::testing::AssertionFailure() << "no key " << it.key();
            }
            if (auto same = Same(it.value(), *other); !same) {
                return same;
            }
        }
        return ::testing::AssertionSuccess();
    }
    // Arrays and objects have returned above, so only scalars are compared by their JSON text.
    if (a.dump() != b.dump()) {
        return ::testing::AssertionFailure() << a.dump() << " vs " << b.dump();
    }
    return ::testing::AssertionSuccess();
}

// Steps a parser over text until it reports that it is done, and returns its result, which is
// empty for a rejected text. When error is given, it receives whatever the parser reports, on
// success as well.
std::optional<Value> Incrementally(std::string_view text, std::size_t slice, std::string* error = nullptr) {
    IncrementalParser parser(text);
    std::size_t steps = 0;
    while (!parser.Step(slice)) {
        // Bounds the loop in case Step never finishes: a text of 3 bytes may answer "not done"
        // five times, and the sixth time counts as no progress.
        if (++steps > text.size() + 2) {
            ADD_FAILURE() << "no progress";
            return std::nullopt;
        }
    }
    if (error) {
        *error = parser.Error();
    }
    return std::move(parser.Result());
}

// The incremental reading of `text`, in slices of several sizes, agrees with Json::Parse.
::testing::AssertionResult AgreesWithParse(std::string_view text) {
    const auto whole = Platform::Json::Parse(text);
    // A slice of 1 pauses as often as possible, 3 lets pauses fall inside tokens such as true, and
    // text.size() + 1 exceeds the whole text and is still 1, not 0, for an empty one.
    for (const std::size_t slice : {std::size_t{1}, std::size_t{3}, std::size_t{64}, text.size() + 1}) {
        std::string error;
        const auto stepped = Incrementally(text, slice, &error);
        if (whole.has_value() != stepped.has_value()) {
            return ::testing::AssertionFailure()
                   << "Parse " << (whole ? "accepts" : "rejects") << ", slices of " << slice << " "
                   << (stepped ? "accept" : "reject: " + error);
        }
        if (whole) {
            if (auto same = Same(*whole, *stepped); !same) {
                return same << " (slices of " << slice << ")";
            }
        } else if (error.rfind("syntax error at line ", 0) != 0) {
            // rfind with position 0 matches only at the very start, so an error that carries the
            // phrase further on also ends up here.
            return ::testing::AssertionFailure() << "error without its place: " << error;
        }
    }
    return ::testing::AssertionSuccess();
}

TEST(JsonIncrementalParser, AgreesWithParseOnTheEdgesOfTheGrammar) {
    // No expected outcome is listed, since Json::Parse decides it. The entries are std::string so
    // that those built with an explicit length keep their NUL bytes: std::string("[1]\0", 4) has
    // four bytes, where the bare literal would be cut to three.
    const std::string cases[] = {
        "{}",
        "[]",
        " [ ] ",
        "0",
        "-0",
        "1",
        "-1",
        "123456789012345678",
        "1234567890123456789",
        "18446744073709551615",
        "18446744073709551616",
        "-9223372036854775808",
        "-9223372036854775809",
        "1.0",
        "1e5",
        "1E+5",
        "-1.5e-3",
        "1e400",
        "01",
        "-",
        "1.",
        ".5",
        "+1",
        "1e",
        "0x10",
        "true",
        "false",
        "null",
        "tru",
        "truex",
        "True",
        "nul",
        "[1,]",
        "[,1]",
        "[1 2]",
        "{\"a\":1,}",
        "{\"a\" 1}",
        "{\"a\":}",
        "{a:1}",
        "{\"a\":1,\"a\":2}",
        "{\"a\":[1],\"a\":{\"b\":2}}",
        "[\"a\\\"b\"]",
        "[\"\\u00e9\\ud83d\\ude00\"]",
        "[\"\\ud83d\"]",
        "[\"\\x\"]",
        "[\"\\u12\"]",
        "[\"tab\there\"]",
        "[\"caf\xc3\xa9\"]",
        "[\"\xff\"]",
        "[\"\xc3\"]",
        "\"unterminated",
        "[",
        "{",
        "[[[]]]",
        "[[[]]",
        "[1]]",
        "{}{}",
        "{} x",
        "\xEF\xBB\xBF{}",
        "\xEF\xBB{}",
        "\xEF{}",
        "",
        "   ",
        "[1]\n\t\r ",
        std::string("[1]\0", 4),
        std::string("123\0", 4),
        std::string("[\"a\0b\"]", 7),
        "{\"Levels\": [{\"Lvl\": 1, \"Pack\": \"Sweets\"}], \"Targets\": [], \"TileDistribution\": null}",
    };
    for (const std::string& text : cases) {
        EXPECT_TRUE(AgreesWithParse(text)) << "text: " << text;
    }
}

TEST(JsonIncrementalParser, AgreesWithParseOnEveryTruncationAndByteChange) {
    // One text holds nested arrays and objects, escapes, a negative, a fractional and the largest
    // unsigned 64-bit number, so a cut or a changed byte lands in many different parser states.
    const std::string sample =
        R"({"Levels": [{"Lvl": 12, "Rows": -3, "Pack": "Sw\u00e9ets", "Moves": 2.5e1, "On": true},)"
        R"( null, [false, {}]], "Targets": [{"Name": "x\"y", "Tile01": 18446744073709551615}]})";
    // If the sample itself were rejected, many comparisons below would still pass, with both
    // readers merely agreeing on the rejection.
    ASSERT_TRUE(Platform::Json::Parse(sample));
    // The bound is inclusive, so both the empty text and the untouched sample are covered.
    for (std::size_t length = 0; length <= sample.size(); ++length) {
        ASSERT_TRUE(AgreesWithParse(std::string_view(sample).substr(0, length))) << "first " << length;
    }
    for (std::size_t at = 0; at < sample.size(); ++at) {
        for (const char replacement : {'"', '\\', '{', ']', ',', ':', '0', 'e', ' ', '\x01'}) {
            std::string changed = sample;
            changed[at] = replacement;
            ASSERT_TRUE(AgreesWithParse(changed)) << "byte " << at << " as " << replacement;
        }
    }
}

TEST(JsonIncrementalParser, AgreesWithParseOnThePublicCorpus) {
    const auto files = TestSupport::JsonCorpus();
    TUMBLETAP_JSON_CORPUS_OR_SKIP(files);
    for (const auto& file : files) {
        const auto text = Platform::FileStore::ReadAll(file);
        ASSERT_TRUE(text) << file;
        EXPECT_TRUE(AgreesWithParse(*text)) << file.filename();
    }
    // The loop would pass over ten files as readily as over the full set, so the count guards
    // against a corpus that is only partly there.
    EXPECT_GT(files.size(), 300u);
}

TEST(JsonIncrementalParser, DeepNestingIsReadWithoutRecursion) {
    const std::size_t depth = 200000;
    const std::string text = std::string(depth, '[') + std::string(depth, ']');
    auto value = Incrementally(text, 4096);
    ASSERT_TRUE(value);
    std::size_t levels = 0;
    // Walks down with a pointer, because Same calls itself once per level and would recurse 200000
    // deep. The innermost array is empty and not counted: "[[]]" has depth 2 and gives 1 level,
    // hence depth - 1.
    for (const Value* at = &*value; at->is_array() && !at->empty(); at = &(*at)[0]) {
        ++levels;
    }
    EXPECT_EQ(levels, depth - 1);
    // The same depth without closing brackets must end in a rejection.
    const auto open = Incrementally(std::string(depth, '['), 4096);
    EXPECT_FALSE(open);
}

TEST(JsonIncrementalParser, ErrorsSayWhere) {
    std::string error;
    EXPECT_FALSE(Incrementally("{\n  \"a\": [1,\n  ]\n}", 5, &error));
    EXPECT_EQ(error, "syntax error at line 3, column 3: a value was expected");
    // The explicit length keeps the NUL as the third byte; without it the text would be a valid
    // "{}".
    EXPECT_FALSE(Incrementally(std::string("{}\0", 3), 5, &error));
    EXPECT_EQ(error, "syntax error at line 1, column 3: the text contains a NUL byte");
}

}  // namespace
