#include "platform/engine/ImageSlice.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

using Engine::ImageSlice;
using Engine::Rect;

// A 100 x 50 picture whose corners are 10 across and whose top band is 20 high.
constexpr ImageSlice Picture{{100, 50}, 10, 20, 10, 5};

// The pieces' rectangles, row by row.
std::string Targets(const Engine::SlicePieces& pieces) {
    std::ostringstream out;
    for (int i = 0; i < pieces.Count; ++i) {
        const Rect& r = pieces.Pieces[static_cast<size_t>(i)].Target;
        out << (i ? " | " : "") << r.x << "," << r.y << " " << r.width << "x" << r.height;
    }
    return out.str();
}

void ExpectNear(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.width, expected.width, 1e-5f);
    EXPECT_NEAR(actual.height, expected.height, 1e-5f);
}

TEST(ImageSliceTest, ThePictureFitsWholeAndOnlyTheLongerSideStretches) {
    struct Case {
        const char* name;
        Rect area;
        float scale;
        const char* targets;
    };
    const Case cases[] = {
        // Twice as wide as the picture's shape: the corners at the height's scale (2), the middle
        // column stretched; every row keeps the picture's proportions.
        {"wide",
         {0, 0, 400, 100},
         2,
         "0,0 20x40 | 20,0 360x40 | 380,0 20x40 | 0,40 20x50 | 20,40 360x50 | "
         "380,40 20x50 | 0,90 20x10 | 20,90 360x10 | 380,90 20x10"},
        // Tall: the corners at the width's scale (1); the band keeps its 20, the middle row takes the rest.
        {"tall",
         {10, 20, 100, 300},
         1,
         "10,20 10x20 | 20,20 80x20 | 100,20 10x20 | 10,40 10x275 | 20,40 80x275 | "
         "100,40 10x275 | 10,315 10x5 | 20,315 80x5 | 100,315 10x5"},
        // The picture's own shape at half size: the plain stretch's pieces, the inner edges on whole
        // pixels.
        {"in shape",
         {0.5f, 0, 50, 25},
         0.5f,
         "0.5,0 5.5x10 | 6,0 40x10 | 46,0 4.5x10 | 0.5,10 5.5x13 | 6,10 40x13 | "
         "46,10 4.5x13 | 0.5,23 5.5x2 | 6,23 40x2 | 46,23 4.5x2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(Engine::SliceScale({c.area.width, c.area.height}, Picture), c.scale);
        const Engine::SlicePieces pieces = Engine::SliceInto(c.area, Picture);
        ASSERT_EQ(pieces.Count, 9);
        EXPECT_EQ(Targets(pieces), c.targets);
        // The pieces tile the rectangle, edge to edge, and the picture, each part once.
        float covered = 0;
        float picture = 0;
        for (int i = 0; i < pieces.Count; ++i) {
            const Engine::SlicePiece& piece = pieces.Pieces[static_cast<size_t>(i)];
            covered += piece.Target.width * piece.Target.height;
            picture += piece.Source.width * piece.Source.height;
        }
        EXPECT_NEAR(covered, c.area.width * c.area.height, 0.01f);
        EXPECT_NEAR(picture, 1, 1e-5f);
    }
    // The sources are the picture's borders, whatever the rectangle.
    const Engine::SlicePieces wide = Engine::SliceInto({0, 0, 400, 100}, Picture);
    ExpectNear(wide.Pieces[0].Source, {0, 0, 0.1f, 0.4f});
    ExpectNear(wide.Pieces[4].Source, {0.1f, 0.4f, 0.8f, 0.5f});
    ExpectNear(wide.Pieces[8].Source, {0.9f, 0.9f, 0.1f, 0.1f});
}

TEST(ImageSliceTest, WithoutBordersToKeepThePictureIsOnePieceStretchedWhole) {
    const ImageSlice none[] = {
        {},                           // no slice
        {{100, 50}, 60, 0, 40, 0},    // borders that meet
        {{100, 50}, 10, 30, 10, 30},  // borders that overlap
        {{100, 50}, -1, 10, 10, 10},  // a border below zero
        {{0, 50}, 10, 10, 10, 10},    // no picture size
    };
    for (const ImageSlice& slice : none) {
        EXPECT_TRUE(slice.Empty());
        const Engine::SlicePieces pieces = Engine::SliceInto({5, 5, 300, 40}, slice);
        ASSERT_EQ(pieces.Count, 1);
        EXPECT_EQ(pieces.Pieces[0].Source, (Rect{0, 0, 1, 1}));
        EXPECT_EQ(pieces.Pieces[0].Target, (Rect{5, 5, 300, 40}));
    }
    // A rectangle of no height shows nothing.
    EXPECT_EQ(Engine::SliceInto({0, 0, 300, 0}, Picture).Count, 0);
}

}  // namespace
