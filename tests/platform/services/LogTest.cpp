#include "platform/services/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A message's control characters reach no sink as they are, so outside text in a message can neither
// end its line, forge another, nor drive the terminal; UTF-8 and the rest pass unchanged.
TEST(LogTest, ControlCharactersAreEscapedInEveryMessage) {
    struct Case {
        std::string text;
        std::string logged;
    };
    const Case cases[] = {
        {"Level 3: the targets row normal", "Level 3: the targets row normal"},
        {"x\nerror: forged line", "x\\nerror: forged line"},
        {"name\x1b[2K\rerror: forged", "name\\x1B[2K\\rerror: forged"},
        {std::string("a\0b", 3) + "\t\x7f\x01\x1f", "a\\x00b\\t\\x7F\\x01\\x1F"},
        {"caf\xC3\xA9 \xE2\x98\x85 back\\slash", "caf\xC3\xA9 \xE2\x98\x85 back\\slash"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.logged);
        ScopedLogCapture capture;
        Log::Warning(test.text);
        ASSERT_EQ(capture.Sink().Lines().size(), 1u);
        EXPECT_EQ(capture.Sink().Lines()[0].Text, test.logged);

        // Lines held for another thread are escaped the same way.
        std::vector<Platform::CapturingLogSink::Line> held;
        {
            ScopedLogHold hold(held);
            Log::Error(test.text);
        }
        ASSERT_EQ(held.size(), 1u);
        EXPECT_EQ(held[0].Text, test.logged);
    }
}

}  // namespace
