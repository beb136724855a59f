#include <gtest/gtest.h>

#include "logic/presentation/BoardFit.h"

namespace {

// Where a world y shows on the reference canvas for a fit (pixels from the top).
float CanvasY(const BoardFitResult& fit, float worldY) {
    const float pixelsPerUnit = 1920.0f * 0.5f / fit.cameraHalfHeight;
    return 960.0f - (worldY - fit.cameraY) * pixelsPerUnit;
}

TEST(BoardFit, EveryBoardSizeFillsTheWidthOrTheHeightWithinTheArea) {
    const BoardFitArea area;
    struct Case {
        int rows, columns;
        float tilePixels;
        float Height() const { return static_cast<float>(rows); }
        float Width() const { return static_cast<float>(columns); }
    };
    // Width-bound boards use the whole width; the tall 10 x 8 and 10 x 6 are height-bound; the
    // smallest one stops at the largest tile.
    for (const Case& c : {Case{10, 10, 96}, Case{9, 9, 960.0f / 9}, Case{7, 9, 960.0f / 9}, Case{6, 6, 160},
                          Case{10, 8, 119}, Case{10, 6, 119}, Case{5, 5, 180}}) {
        SCOPED_TRACE(testing::Message() << c.rows << " x " << c.columns);
        const BoardFitResult fit = BoardFit::Fit(c.rows, c.columns, 0.45f, -0.4f, area);
        EXPECT_FLOAT_EQ(fit.tilePixels, c.tilePixels);
        const float top = CanvasY(fit, -0.4f + 0.45f * c.Height() * 0.5f);
        const float bottom = CanvasY(fit, -0.4f - 0.45f * c.Height() * 0.5f);
        EXPECT_NEAR(bottom - top, fit.tilePixels * c.Height(), 0.01f);
        EXPECT_GE(top, area.top - 0.01f);
        EXPECT_LE(bottom, area.bottom + 0.01f);
        EXPECT_LE(fit.tilePixels * c.Width(), area.width + 0.01f);
        EXPECT_NEAR(CanvasY(fit, -0.4f), fit.centre, 0.01f);
    }
}

TEST(BoardFit, ABoardSitsAtItsCentreWhenItFitsAndMovesDownOnlyAsFarAsItMust) {
    // 9 x 9 (960 px tall) fits around the usual centre; 10 x 8 (1190 px) would cross the HUD there.
    EXPECT_FLOAT_EQ(BoardFit::Fit(9, 9, 0.45f, 0, {}).centre, 1050);
    EXPECT_FLOAT_EQ(BoardFit::Fit(10, 8, 0.45f, 0, {}).centre, 550 + 595);
}

TEST(BoardFit, AnEmptyBoardCountsAsOneCell) {
    const BoardFitResult fit = BoardFit::Fit(0, -3, 0.45f, 0, {});
    EXPECT_FLOAT_EQ(fit.tilePixels, 180);
    EXPECT_GT(fit.cameraHalfHeight, 0);
}

}  // namespace
