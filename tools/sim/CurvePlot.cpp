/*
 * Builds the whole chart as SVG text in one stream, from back to front, since SVG paints later
 * elements over earlier ones: chapter shading, grid, labels, designed band, player curves, then
 * the legend and a note. A level's horizontal place comes from its position in the list, not its
 * id, and its height from the pass rate. Legend entries are collected while the curves are drawn,
 * so the legend shows what was drawn before it. Measured rows are tied to levels by address, so
 * they must point into the same vector that is passed in.
 */
#include "CurvePlot.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <sstream>

namespace Sim {

namespace {

constexpr double Width = 1000;
constexpr double Height = 500;
constexpr double Left = 56;
constexpr double Right = 16;
constexpr double Top = 72;
// A y coordinate counted from the top of the image, not a margin: the plot is 396 - 72 = 324 high,
// and the 104 below it hold the ids, axis title, legend and note.
constexpr double Bottom = 396;

// The colour-blind-safe palette the tiles use, a colour per player.
const std::map<std::string, const char*> PlayerColours = {
    {"objective", "#0072B2"}, {"search", "#009E73"}, {"largest", "#D55E00"},
    {"lookahead", "#CC79A7"}, {"random", "#E69F00"},
};

// One decimal keeps the coordinates short; snprintf cuts a longer text at the buffer's end instead
// of writing past it.
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// Goes through the input once, so the ampersands it writes are not escaped again. Single quotes
// stay as they are, so the result fits element text and double-quoted attributes only.
std::string Escape(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

struct LegendEntry {
    std::string Name;
    std::string Colour;
    bool Dashed = false;
};

// First and Last are positions in the level list, not level ids, and both are inclusive.
struct Span {
    std::string Name;
    size_t First = 0;
    size_t Last = 0;
};

// The chapters as runs of level positions: the curve's by level id, else runs of one pack.
std::vector<Span> ChaptersOf(const std::vector<LevelInfo>& levels, const DesignedCurve* curve) {
    std::vector<Span> spans;
    // The curve's chapters are used whatever rule it was designed for, so they can appear on a
    // chart that leaves out the designed band.
    if (curve && !curve->Chapters.empty()) {
        for (const auto& chapter : curve->Chapters) {
            // First starts one past the last position, so the first match always lowers it, and a
            // value still there afterwards means that no level matched.
            Span span{chapter.Name, levels.size(), 0};
            for (size_t i = 0; i < levels.size(); ++i) {
                if (levels[i].Id >= chapter.First && levels[i].Id <= chapter.Last) {
                    span.First = std::min(span.First, i);
                    span.Last = std::max(span.Last, i);
                }
            }
            // A chapter with none of its levels in this run gets no span, so a run of a few levels
            // shows only the chapters it touches.
            if (span.First < levels.size()) {
                spans.push_back(span);
            }
        }
        return spans;
    }
    // Only neighbours are joined: packs A, A, B, A give the spans 0-1, 2-2 and 3-3, so a pack that
    // comes back later gets a second span.
    for (size_t i = 0; i < levels.size(); ++i) {
        if (spans.empty() || spans.back().Name != levels[i].Pack) {
            spans.push_back({levels[i].Pack, i, i});
        } else {
            spans.back().Last = i;
        }
    }
    return spans;
}

}  // namespace

std::string CurveSvg(const RunInfo& run, const std::vector<LevelInfo>& levels,
                     const std::vector<LevelStats>& rows, const DesignedCurve* curve) {
    // An empty level list counts as one, which keeps the step from being divided by zero.
    const size_t count = std::max<size_t>(1, levels.size());
    const double step = (Width - Left - Right) / static_cast<double>(count);
    // The middle of the level's slot: with 4 levels the step is 928 / 4 = 232, and the first level
    // sits at 56 + 116 = 172.
    auto x = [&](size_t i) { return Left + (static_cast<double>(i) + 0.5) * step; };
    // SVG's y grows downwards, so the rate is subtracted: 0 lands on 396, 0.5 on 234 and 1 on 72.
    auto y = [](double rate) { return Bottom - rate * (Bottom - Top); };

    std::ostringstream svg;
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << Width << "\" height=\"" << Height
        << "\" viewBox=\"0 0 " << Width << ' ' << Height << "\" font-family=\"DejaVu Sans, sans-serif\">\n";
    svg << "<rect width=\"" << Width << "\" height=\"" << Height << "\" fill=\"#FFFFFF\"/>\n";
    svg << "<text x=\"" << Left << "\" y=\"24\" font-size=\"16\" font-weight=\"bold\" fill=\"#222222\">"
        << "Pass rate per level: " << Escape(run.Rules) << " rule, " << run.Playouts
        << " playouts per level and player, seed " << run.Seed << "</text>\n";

    // Chapters: alternate shading and their names above the plot.
    const std::vector<Span> chapters = ChaptersOf(levels, curve);
    for (size_t c = 0; c < chapters.size(); ++c) {
        const double from = Left + static_cast<double>(chapters[c].First) * step;
        // Last is inclusive, so the shading runs to the far edge of its slot; with a step of 232,
        // positions 0 to 1 cover 56 to 520.
        const double to = Left + static_cast<double>(chapters[c].Last + 1) * step;
        svg << "<rect x=\"" << Number(from) << "\" y=\"" << Top << "\" width=\"" << Number(to - from)
            << "\" height=\"" << Bottom - Top << "\" fill=\"" << (c % 2 == 0 ? "#F1F1EE" : "#FAFAF8")
            << "\"/>\n";
        svg << "<text x=\"" << Number((from + to) / 2) << "\" y=\"" << Top - 8
            << "\" font-size=\"11\" text-anchor=\"middle\" fill=\"#444444\">" << Escape(chapters[c].Name)
            << "</text>\n";
        if (c > 0) {
            svg << "<line x1=\"" << Number(from) << "\" y1=\"" << Top << "\" x2=\"" << Number(from)
                << "\" y2=\"" << Bottom << "\" stroke=\"#BBBBBB\" stroke-width=\"1\"/>\n";
        }
    }
    // Grid and the rate axis.
    for (int percent = 0; percent <= 100; percent += 25) {
        const double at = y(percent / 100.0);
        svg << "<line x1=\"" << Left << "\" y1=\"" << Number(at) << "\" x2=\"" << Width - Right << "\" y2=\""
            << Number(at) << "\" stroke=\"#DDDDDD\" stroke-width=\"1\"/>\n";
        svg << "<text x=\"" << Left - 6 << "\" y=\"" << Number(at + 4)
            << "\" font-size=\"11\" text-anchor=\"end\" fill=\"#444444\">" << percent << " %</text>\n";
    }
    // Level ids under the plot.
    for (size_t i = 0; i < levels.size(); ++i) {
        svg << "<text x=\"" << Number(x(i)) << "\" y=\"" << Bottom + 14
            << "\" font-size=\"9\" text-anchor=\"middle\" fill=\"#444444\">" << levels[i].Id << "</text>\n";
    }
    svg << "<text x=\"" << Number((Left + Width - Right) / 2) << "\" y=\"" << Bottom + 32
        << "\" font-size=\"11\" text-anchor=\"middle\" fill=\"#444444\">level (Lvl), in play order</text>\n";

    // The designed curve: its band, then its line.
    std::vector<LegendEntry> legend;
    bool bandDrawn = false;
    // Rates designed for one rule say nothing about a run under another, so band and line are
    // drawn only when the rules match.
    if (curve && curve->Rules == run.Rules) {
        std::ostringstream band;
        std::ostringstream line;
        std::vector<std::pair<double, double>> lower;
        for (size_t i = 0; i < levels.size(); ++i) {
            if (const auto limits = curve->BandFor(levels[i].Id)) {
                // The stream position is 0 until something is written, so the space goes between
                // points and not before the first.
                band << (band.tellp() > 0 ? " " : "") << Number(x(i)) << ',' << Number(y(limits->High));
                lower.emplace_back(x(i), y(limits->Low));
                // BandFor gives a band only where DesignedFor gives a rate, so the rate can be
                // dereferenced here.
                line << (line.tellp() > 0 ? " " : "") << Number(x(i)) << ','
                     << Number(y(*curve->DesignedFor(levels[i].Id)));
            }
        }
        // The upper edge was written left to right; adding the lower edge right to left closes the
        // outline, where the same direction would make it cross itself.
        for (auto it = lower.rbegin(); it != lower.rend(); ++it) {
            band << ' ' << Number(it->first) << ',' << Number(it->second);
        }
        if (!lower.empty()) {
            svg << "<polygon points=\"" << band.str() << "\" fill=\"#999999\" fill-opacity=\"0.22\"/>\n";
            svg << "<polyline points=\"" << line.str()
                << "\" fill=\"none\" stroke=\"#555555\" stroke-width=\"2\" stroke-dasharray=\"6 4\"/>\n";
            legend.push_back({"designed (" + curve->Player + ")", "#555555", true});
            bandDrawn = true;
        }
    }

    // Each player: interval whiskers, the line, the points, each player a little to the side of the
    // level's place, so that players that play alike (under the tap rule they may) all stay visible.
    const double dodge =
        std::min(4.0, 0.6 * step / static_cast<double>(std::max<size_t>(1, run.Players.size())));
    for (size_t p = 0; p < run.Players.size(); ++p) {
        const std::string& player = run.Players[p];
        // A player missing from the palette is drawn in black.
        const auto colour = PlayerColours.count(player) ? PlayerColours.at(player) : "#000000";
        // Centres the group on the level's place: three players with a dodge of 4 shift by -4, 0
        // and 4, a single one by 0.
        const double shift =
            (static_cast<double>(p) - 0.5 * static_cast<double>(run.Players.size() - 1)) * dodge;
        std::ostringstream line;
        // Whiskers and points are kept apart from the line, so that they can be written after it
        // and lie on top.
        std::ostringstream marks;
        for (size_t i = 0; i < levels.size(); ++i) {
            for (const LevelStats& row : rows) {
                // The address decides the match, so a row pointing at a copy of the level would
                // not be drawn. A level without a row for this player adds no point, and the line
                // runs straight on to the next one.
                if (row.Info != &levels[i] || row.Player != player) {
                    continue;
                }
                const double at = x(i) + shift;
                line << (line.tellp() > 0 ? " " : "") << Number(at) << ',' << Number(y(row.PassRate));
                marks << "<line x1=\"" << Number(at) << "\" y1=\"" << Number(y(row.Pass.Low)) << "\" x2=\""
                      << Number(at) << "\" y2=\"" << Number(y(row.Pass.High)) << "\" stroke=\"" << colour
                      << "\" stroke-width=\"1.5\"/>\n";
                marks << "<circle cx=\"" << Number(at) << "\" cy=\"" << Number(y(row.PassRate))
                      << "\" r=\"2.5\" fill=\"" << colour << "\"/>\n";
            }
        }
        svg << "<polyline points=\"" << line.str() << "\" fill=\"none\" stroke=\"" << colour
            << "\" stroke-width=\"1.5\" stroke-opacity=\"0.8\"/>\n"
            << marks.str();
        legend.push_back({player, colour, false});
    }

    // The legend, in one row under the axis title.
    double at = Left;
    for (const LegendEntry& entry : legend) {
        const double row = Bottom + 60;
        svg << "<line x1=\"" << Number(at) << "\" y1=\"" << Number(row) << "\" x2=\"" << Number(at + 24)
            << "\" y2=\"" << Number(row) << "\" stroke=\"" << entry.Colour << "\" stroke-width=\"2\""
            << (entry.Dashed ? " stroke-dasharray=\"6 4\"" : "") << "/>\n";
        svg << "<text x=\"" << Number(at + 30) << "\" y=\"" << Number(row + 4)
            << "\" font-size=\"12\" fill=\"#222222\">" << Escape(entry.Name) << "</text>\n";
        // The width is estimated at 8 per byte of the unescaped name: "search" moves the next
        // entry on by 40 + 48 + 16 = 104.
        at += 40 + 8.0 * static_cast<double>(entry.Name.size()) + 16;
    }
    svg << "<text x=\"" << Left << "\" y=\"" << Bottom + 88
        << "\" font-size=\"10\" fill=\"#666666\">Points: measured pass rate; bars: its 95 % interval";
    // bandDrawn is set only where there is a curve, so the pointer needs no test of its own here.
    if (bandDrawn) {
        svg << "; grey band: the designed rate give or take " << Number(curve->Tolerance * 100.0)
            << " points (a level's own band where it sets one)";
    }
    svg << ".</text>\n";
    svg << "</svg>\n";
    return svg.str();
}

}  // namespace Sim
