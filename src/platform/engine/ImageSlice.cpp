/*
 * Works out how a picture with fixed borders covers a rectangle. SliceInto takes one scale from
 * SliceScale, lays four edges along each axis, both in the rectangle and as fractions of the
 * picture, and pairs neighbouring edges into target and source pieces. An empty slice skips this
 * and gives one stretched piece.
 */
#include "platform/engine/ImageSlice.h"

#include <algorithm>
#include <cmath>

namespace Engine {

bool ImageSlice::Empty() const {
    const bool borders = Left >= 0 && Top >= 0 && Right >= 0 && Bottom >= 0 && Left + Right < Picture.x &&
                         Top + Bottom < Picture.y;
    // A slice that is not empty has a positive picture size, so the divisions by Picture below are
    // never by zero.
    return !(Picture.x > 0 && Picture.y > 0 && borders);
}

float SliceScale(Vec2 size, const ImageSlice& slice) {
    if (slice.Empty()) {
        return 1;
    }
    return std::max(0.0f, std::min(size.x / slice.Picture.x, size.y / slice.Picture.y));
}

SlicePieces SliceInto(Rect area, const ImageSlice& slice) {
    SlicePieces out;
    if (slice.Empty()) {
        out.Pieces[0] = {{0, 0, 1, 1}, area};
        out.Count = 1;
        return out;
    }
    const float scale = SliceScale({area.width, area.height}, slice);
    // Edges across: the rectangle's, and the inner ones on whole pixels (never crossing).
    const float right = area.x + area.width;
    const float bottom = area.y + area.height;
    // For a 100 by 100 picture with Left and Right of 10, drawn 300 by 50 at x = 0, the scale is
    // min(3, 0.5) = 0.5, so x1 = 5, x2 = 295 and the middle stretches over 290.
    const float x1 = std::clamp(std::round(area.x + slice.Left * scale), area.x, right);
    const float x2 = std::clamp(std::round(right - slice.Right * scale), x1, right);
    const float y1 = std::clamp(std::round(area.y + slice.Top * scale), area.y, bottom);
    const float y2 = std::clamp(std::round(bottom - slice.Bottom * scale), y1, bottom);
    const float xs[] = {area.x, x1, x2, right};
    const float ys[] = {area.y, y1, y2, bottom};
    const float us[] = {0, slice.Left / slice.Picture.x, 1 - slice.Right / slice.Picture.x, 1};
    const float vs[] = {0, slice.Top / slice.Picture.y, 1 - slice.Bottom / slice.Picture.y, 1};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const Rect target{xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]};
            const Rect source{us[column], vs[row], us[column + 1] - us[column], vs[row + 1] - vs[row]};
            // A border of 0 has no source width, and a border that rounds away has no target
            // width.
            if (target.width > 0 && target.height > 0 && source.width > 0 && source.height > 0) {
                out.Pieces[static_cast<size_t>(out.Count++)] = {source, target};
            }
        }
    }
    return out;
}

}  // namespace Engine
