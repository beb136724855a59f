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

TEST(BoardFit, TheLayoutFollowsTheScreensShape) {
    // Canvases of the reference grown to a screen (CSS sizes in the comments), with the game's layout:
    // upright the board spans the width and sits low; wide, it has the height beside the HUD's column.
    const BoardLayout layout{20, 550, 180, 0.7f, 180, 1080, 40, 1, 1000};
    struct Case {
        const char* screen;
        BoardCanvas canvas;
        int rows, columns;
        bool wide;
        float tilePixels;
        float centre;   // from the top
        float centreX;  // from the left
    };
    const float phoneHeight = 1080.0f * 844 / 390;
    const float sidewaysWidth = 1920.0f * 844 / 390;
    // clang-format off
    for (const Case& c : {
        // 390 x 844: 1040 px across ten columns, 70 % of the spare height above the board.
        Case{"390 x 844", {1080, phoneHeight, 0, 0, 1080, phoneHeight}, 10, 10, false, 104,
             550 + 520 + (phoneHeight - 180 - 550 - 1040) * 0.7f, 540},
        // The same phone with a notch: everything moves down by the inset.
        Case{"390 x 844, notch", {1080, phoneHeight, 0, 130, 1080, phoneHeight - 230}, 9, 9, false, 1040.0f / 9, 0, 540},
        // The reference screen: as before, only wider.
        Case{"1080 x 1920", {1080, 1920, 0, 0, 1080, 1920}, 9, 9, false, 1040.0f / 9, 0, 540},
        // 844 x 390: the height beside the column, less a cell for the frame over the board; the
        // board in the canvas's middle.
        Case{"844 x 390", {sidewaysWidth, 1920, 0, 0, sidewaysWidth, 1920}, 10, 10, true, 1700.0f / 11, 0, sidewaysWidth / 2},
        // A small board there may grow past the upright cap: the cap is a share of the short side.
        Case{"844 x 390, 6 x 6", {sidewaysWidth, 1920, 0, 0, sidewaysWidth, 1920}, 6, 6, true, 1700.0f / 7, 0, sidewaysWidth / 2},
        // A 4:3 window: the column leaves the board less room, so it moves right of the middle.
        Case{"1024 x 768", {2560, 1920, 0, 0, 2560, 1920}, 9, 9, true, 1460.0f / 9, 0, 1080 + 1460.0f / 2},
    }) {
        // clang-format on
        SCOPED_TRACE(c.screen);
        EXPECT_EQ(layout.Wide(c.canvas.width), c.wide);
        const BoardFitArea area = BoardFit::AreaFor(layout, c.canvas);
        const BoardFitResult fit = BoardFit::Fit(c.rows, c.columns, 0.45f, 0, area);
        EXPECT_NEAR(fit.tilePixels, c.tilePixels, 0.01f);
        if (c.centre > 0) {
            EXPECT_NEAR(fit.centre, c.centre, 0.01f);
        }
        EXPECT_NEAR(fit.centreX, c.centreX, 0.01f);
        const float half = fit.tilePixels * static_cast<float>(c.rows) * 0.5f;
        EXPECT_GE(fit.centre - half, c.canvas.safeTop + (c.wide ? 40 + fit.tilePixels : 550) - 0.01f);
        EXPECT_LE(fit.centre + half, c.canvas.safeTop + c.canvas.safeHeight - 180 + 0.01f);
    }
}

}  // namespace
