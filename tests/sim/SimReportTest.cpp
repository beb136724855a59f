// The Markdown table's place in a document: between its rule's markers, everything else kept.
#include <gtest/gtest.h>

#include <string>

#include "SimReport.h"

namespace {

TEST(ReplaceTable, PutsTheTableBetweenTheMarkersOfItsRule) {
    // Two marker pairs stand in one document, so the check below also shows that replacing the tap
    // table leaves the blast section's old text alone.
    std::string document =
        "intro\n<!-- sim:blast:begin -->\nold\n<!-- sim:blast:end -->\nmiddle\n"
        "<!-- sim:tap:begin -->\nold tap\n<!-- sim:tap:end -->\nend\n";
    std::string error;
    ASSERT_TRUE(Sim::ReplaceTable(document, "tap", "| new |\n", &error)) << error;
    // Both marker lines stay where they were. The new text brings its own line break, which keeps
    // the end marker on a line of its own.
    EXPECT_EQ(document,
              "intro\n<!-- sim:blast:begin -->\nold\n<!-- sim:blast:end -->\nmiddle\n"
              "<!-- sim:tap:begin -->\n| new |\n<!-- sim:tap:end -->\nend\n");
}

TEST(ReplaceTable, RefusesMissingTwiceOrReversedMarkers) {
    // In order: no marker, a begin without an end, an end before its begin, and one begin followed
    // by two ends.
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
        // A refusal must leave the caller's text as it was, so a failed replacement cannot
        // half-edit a document.
        EXPECT_EQ(document, text);
        EXPECT_NE(error.find("<!-- sim:blast:begin -->"), std::string::npos) << error;
    }
}

}  // namespace

#include <cstdio>

#include "CurvePlot.h"
#include "ProgressBar.h"

namespace {

// The search resumes one character after the last match began, not after its end, so overlapping
// matches count too: "aa" is found twice in "aaa".
size_t Count(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

TEST(CurveSvg, ShowsEachPlayersRatesBesideTheDesignedCurveWithTheChaptersMarked) {
    std::string error;
    // The ampersand in the first chapter name is there to be escaped: the picture must show it as
    // &amp; to stay well-formed XML.
    const auto curve =
        Sim::DesignedCurve::Parse(R"({"chapters": [{"name": "Sweets & more", "first": 1, "last": 2},
        {"name": "Second", "first": 3, "last": 3}],
        "levels": [{"Lvl": 1, "pass": 0.9}, {"Lvl": 2, "pass": 0.8}, {"Lvl": 3, "pass": 0.85}]})",
                                  &error);
    ASSERT_TRUE(curve) << error;
    std::vector<Sim::LevelInfo> levels(3);
    for (int i = 0; i < 3; ++i) {
        levels[static_cast<size_t>(i)].Id = i + 1;
    }
    std::vector<Sim::LevelStats> rows;
    for (const char* player : {"objective", "search"}) {
        for (const Sim::LevelInfo& level : levels) {
            Sim::LevelStats row;
            // The row keeps a pointer into levels, so that vector must outlive the rows and must
            // not grow once they are filled.
            row.Info = &level;
            row.Player = player;
            row.Rules = "blast";
            row.Playouts = 100;
            row.Wins = 80;
            row.PassRate = 0.8;
            row.Pass = Sim::PassInterval(80, 100);
            rows.push_back(row);
        }
    }
    const Sim::RunInfo run{"levels.json", "blast", {"objective", "search"}, 100, 1};
    const std::string svg = Sim::CurveSvg(run, levels, rows, &*curve);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(svg.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\"", 0), 0u);
    EXPECT_NE(svg.find("</svg>\n"), std::string::npos);
    EXPECT_NE(svg.find(">Sweets &amp; more</text>"), std::string::npos);
    EXPECT_NE(svg.find(">Second</text>"), std::string::npos);
    EXPECT_NE(svg.find(">designed (objective)</text>"), std::string::npos);
    // The designed line and a line per player; a point and an interval bar per level and player.
    EXPECT_EQ(Count(svg, "<polyline "), 3u);
    EXPECT_EQ(Count(svg, "<circle "), 6u);
    EXPECT_EQ(Count(svg, "<polygon "), 1u);

    // Under another rule than the curve's, the measured rates only.
    const Sim::RunInfo tap{"levels.json", "tap", {"objective", "search"}, 100, 1};
    const std::string plain = Sim::CurveSvg(tap, levels, rows, &*curve);
    EXPECT_EQ(Count(plain, "<polyline "), 2u);
    EXPECT_EQ(plain.find("designed"), std::string::npos);
}

TEST(ProgressBar, DrawsOnlyWhenOnAndEndsItsLine) {
    for (const bool on : {false, true}) {
        std::FILE* file = std::tmpfile();
        ASSERT_NE(file, nullptr);
        {
            // The bar's life ends with this block, so the file is read back only after the bar is
            // gone.
            Sim::ProgressBar bar(file, 40, on);
            bar.Update(10);
            bar.Update(40);
            bar.Finish();
        }
        // A stream that was written to must be repositioned before it is read.
        std::rewind(file);
        std::string text;
        // The character is held in an int so that EOF stays distinct from a byte of value 255.
        for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) {
            text += static_cast<char>(c);
        }
        std::fclose(file);
        if (!on) {
            EXPECT_EQ(text, "");
        } else {
            // The leading carriage return puts the bar at the start of the terminal line, so an
            // update draws over the one before.
            EXPECT_EQ(text.rfind('\r', 0), 0u) << text;
            EXPECT_NE(text.find("100 % 40/40 playouts"), std::string::npos) << text;
            EXPECT_EQ(text.back(), '\n');
        }
    }
}

}  // namespace
