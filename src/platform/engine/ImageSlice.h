#pragma once

#include <array>

#include "platform/engine/MathTypes.h"

namespace Engine {

// The borders of a picture that keep their shape however far it is stretched (a panel's rounded
// corners and its title band): the picture's size and its four borders, in the picture's own units.
// Drawn into a rectangle, the whole picture takes the largest scale at which it fits (SliceScale); its
// corners stay at that scale, and the borders between them and the middle stretch over the rest. So
// along the rectangle's shorter side, relative to the picture, nothing stretches. Empty: the picture
// is stretched whole, as an image without a slice is.
struct ImageSlice {
    Vec2 Picture;
    float Left = 0;
    float Top = 0;
    float Right = 0;
    float Bottom = 0;

    // True when there is nothing to keep: no picture size, or borders that meet or overlap.
    bool Empty() const;
    friend bool operator==(const ImageSlice&, const ImageSlice&) = default;
};

// The scale at which a sliced picture is drawn into a rectangle of this size.
float SliceScale(Vec2 size, const ImageSlice& slice);

// One part of a sliced picture: what of the picture (fractions of its width and height from its
// top-left corner) lands where (in the rectangle's units).
struct SlicePiece {
    Rect Source;
    Rect Target;
};

// The pieces that draw a sliced picture into `area` (screen pixels): up to nine, row by
// row, left to right; pieces with no width or height are left out. The inner edges lie on whole pixels, so
// the pieces meet without a seam. An empty slice gives the whole picture in one piece.
struct SlicePieces {
    std::array<SlicePiece, 9> Pieces;
    int Count = 0;
};
SlicePieces SliceInto(Rect area, const ImageSlice& slice);

}  // namespace Engine
