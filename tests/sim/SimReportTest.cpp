// The Markdown table's place in a document: between its rule's markers, everything else kept.
#include <gtest/gtest.h>

#include <string>

#include "SimReport.h"

namespace {

TEST(ReplaceTable, PutsTheTableBetweenTheMarkersOfItsRule) {
    std::string document =
        "intro\n<!-- sim:blast:begin -->\nold\n<!-- sim:blast:end -->\nmiddle\n"
        "<!-- sim:tap:begin -->\nold tap\n<!-- sim:tap:end -->\nend\n";
    std::string error;
    ASSERT_TRUE(Sim::ReplaceTable(document, "tap", "| new |\n", &error)) << error;
    EXPECT_EQ(document,
              "intro\n<!-- sim:blast:begin -->\nold\n<!-- sim:blast:end -->\nmiddle\n"
              "<!-- sim:tap:begin -->\n| new |\n<!-- sim:tap:end -->\nend\n");
}

TEST(ReplaceTable, RefusesMissingTwiceOrReversedMarkers) {
    const char* const documents[] = {
        "no markers\n",
        "<!-- sim:blast:begin -->\n",
        "<!-- sim:blast:end -->\n<!-- sim:blast:begin -->\n",
        "<!-- sim:blast:begin -->\n<!-- sim:blast:end -->\n<!-- sim:blast:end -->\n",
    };
    for (const char* text : documents) {
        std::string document = text;
        std::string error;
        EXPECT_FALSE(Sim::ReplaceTable(document, "blast", "| new |\n", &error)) << text;
        EXPECT_EQ(document, text);
        EXPECT_NE(error.find("<!-- sim:blast:begin -->"), std::string::npos) << error;
    }
}

}  // namespace
