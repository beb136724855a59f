/*
 * Checks that a typed read stores a value only when it fits, leaves the output alone otherwise,
 * and reports wrong types apart from absent keys.
 */
#include "logic/util/JsonRecordReader.h"

#include <gtest/gtest.h>

namespace {

TEST(JsonRecordReaderTest, StoresRightTypesNotesWrongAndMissing) {
    const auto json = *Platform::Json::Parse(R"({"a": 4, "b": "x", "c": 2.5, "d": true, "e": 3.0})");
    JsonReadProblems problems;
    JsonRecordReader reader(json, problems, "Row[1]");

    // Each output starts at a value its key does not hold, so both a store and a refusal show.
    std::int32_t a = 0, b = 7, c = 7, e = 0, absent = 9;
    bool d = false;
    std::string text = "kept";
    EXPECT_TRUE(reader.Int("a", a));
    EXPECT_FALSE(reader.Int("b", b));
    EXPECT_FALSE(reader.Int("c", c));  // a fraction is not an int
    EXPECT_TRUE(reader.Bool("d", d));
    EXPECT_TRUE(reader.Int("e", e));  // 3.0 is
    EXPECT_FALSE(reader.Int("absent", absent));
    EXPECT_FALSE(reader.String("a", text));

    EXPECT_EQ(a, 4);
    EXPECT_EQ(b, 7);
    EXPECT_EQ(c, 7);
    EXPECT_TRUE(d);
    EXPECT_EQ(e, 3);
    EXPECT_EQ(absent, 9);
    EXPECT_EQ(text, "kept");
    // The three are b, c and a read as a string, listed in reading order; the absent key goes to
    // Missing() instead.
    EXPECT_EQ(problems.Count(), 3u);
    EXPECT_EQ(problems.Describe(), "Row[1].b, Row[1].c, Row[1].a");
    EXPECT_EQ(reader.Missing(), std::vector<std::string>{"absent"});
}

TEST(JsonRecordReaderTest, DescribeShortensLongLists) {
    JsonReadProblems problems;
    for (int i = 0; i < 20; ++i) {
        problems.Add("k" + std::to_string(i));
    }
    // Eight names are written out and the other 20 - 8 = 12 only counted.
    EXPECT_EQ(problems.Describe(), "k0, k1, k2, k3, k4, k5, k6, k7 and 12 more");
}

}  // namespace
