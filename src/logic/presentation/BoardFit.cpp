#include "logic/presentation/BoardFit.h"

#include <algorithm>

BoardFitResult BoardFit::Fit(int rows, int columns, float tileSize, float heightOffset,
                             const BoardFitArea& area, float widthOffset) {
    const float r = static_cast<float>(std::max(rows, 1));
    const float c = static_cast<float>(std::max(columns, 1));
    BoardFitResult fit;
    const float over = std::max(area.topCells, 0.0f);
    fit.tilePixels = std::min({area.width / c, (area.bottom - area.top) / (r + over), area.largestTile});
    const float half = fit.tilePixels * r * 0.5f;
    const float highest = area.top + over * fit.tilePixels + half;
    const float lowest = std::max(highest, area.bottom - half);
    fit.centre = area.lowness >= 0 ? highest + (lowest - highest) * std::min(area.lowness, 1.0f)
                                   : std::clamp(area.centre, highest, lowest);
    const float pixelsPerUnit = fit.tilePixels / tileSize;
    fit.cameraHalfHeight = area.canvasHeight * 0.5f / pixelsPerUnit;
    // The board's centre (world y heightOffset) is drawn at fit.centre, below the canvas's middle.
    fit.cameraY = heightOffset + (fit.centre - area.canvasHeight * 0.5f) / pixelsPerUnit;
    // Across, the board stays in its area, as near the canvas's middle as the area lets it.
    const float halfWidth = fit.tilePixels * c * 0.5f;
    const float leftmost = area.centreX - area.width * 0.5f + halfWidth;
    const float x = std::clamp(area.canvasWidth * 0.5f, leftmost,
                               std::max(leftmost, leftmost + area.width - 2 * halfWidth));
    fit.centreX = x;
    // The board's centre (world x widthOffset) is drawn at x.
    fit.cameraX = widthOffset - (x - area.canvasWidth * 0.5f) / pixelsPerUnit;
    return fit;
}

BoardFitArea BoardFit::AreaFor(const BoardLayout& layout, const BoardCanvas& canvas) {
    BoardFitArea area;
    area.canvasWidth = canvas.width;
    area.canvasHeight = canvas.height;
    area.largestTile = layout.largestTile;
    area.lowness = layout.lowness;
    const float safeRight = canvas.safeLeft + canvas.safeWidth;
    area.bottom = canvas.safeTop + canvas.safeHeight - layout.bottomMargin;
    float left = canvas.safeLeft + layout.sideMargin;
    if (layout.Wide(canvas.width)) {
        left = std::max(left, canvas.safeLeft + layout.hudColumn);
        area.top = canvas.safeTop + layout.wideTop;
        area.topCells = layout.frameCells;
        area.bottom = canvas.safeTop + canvas.safeHeight - layout.wideBottomMargin;
        // The canvas's short side is its height here: the largest tile keeps its share of it.
        area.largestTile = layout.largestTile * canvas.height / 1080.0f;
    } else {
        area.top = canvas.safeTop + layout.hudHeight;
    }
    const float right = safeRight - layout.sideMargin;
    area.width = std::max(right - left, 1.0f);
    area.centreX = (left + right) * 0.5f;
    area.bottom = std::max(area.bottom, area.top + 1.0f);
    area.centre = (area.top + area.bottom) * 0.5f;
    return area;
}
