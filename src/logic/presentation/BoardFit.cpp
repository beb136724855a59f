#include "logic/presentation/BoardFit.h"

#include <algorithm>

BoardFitResult BoardFit::Fit(int rows, int columns, float tileSize, float heightOffset,
                             const BoardFitArea& area) {
    const float r = static_cast<float>(std::max(rows, 1));
    const float c = static_cast<float>(std::max(columns, 1));
    BoardFitResult fit;
    fit.tilePixels = std::min({area.width / c, (area.bottom - area.top) / r, area.largestTile});
    const float half = fit.tilePixels * r * 0.5f;
    fit.centre = std::clamp(area.centre, area.top + half, std::max(area.top + half, area.bottom - half));
    const float pixelsPerUnit = fit.tilePixels / tileSize;
    fit.cameraHalfHeight = area.canvasHeight * 0.5f / pixelsPerUnit;
    // The board's centre (world y heightOffset) is drawn at fit.centre, below the canvas's middle.
    fit.cameraY = heightOffset + (fit.centre - area.canvasHeight * 0.5f) / pixelsPerUnit;
    return fit;
}
