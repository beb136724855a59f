#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/DrawList.h"

namespace Engine {

// Turns a frame's draw list into one flat array of floats that the page draws in a single call
// (WebGlue.js, tt_draw), with screen pixels already worked out: the world through the main camera
// (square pixels, y up), the reference canvas fitted whole and centred. Strings (asset paths, fonts,
// label texts) travel as ids registered with the page once.
//
// Layout: a header, then the records.
//   header   [0] background r, g, b, [3] sprite count, [4] ui count
//   sprite   asset, centre x, y, width, height, clockwise turn in radians, flip x (+1/-1), flip y,
//            tint r, g, b, a                                                   (SpriteFloats)
//   ui       kind (0 image, 1 text), string (image: asset, 0 a plain rectangle; text: the text), font
//            (image: its slice, "width height left top right bottom" in the picture's units, 0 for
//            none: see ImageSlice.h), x, y, width, height, fill (image) or pixel size (text), align
//            (0 left, 1 centre, 2 right), tint r, g, b, a                      (UiFloats)
// Sprites off the screen, too small to see or fully transparent are left out, and so are elements
// that show nothing.
class WebDrawEncoder {
public:
    static constexpr int HeaderFloats = 5;
    static constexpr int SpriteFloats = 12;
    static constexpr int UiFloats = 13;
    // More registered strings than this and the table starts again (label texts change all game long).
    static constexpr size_t StringLimit = 4096;

    // Encodes `list` for a screen of `screen` pixels into Commands(). Strings seen for the first time
    // are listed in NewStrings() (after ForgetStrings() when the table was started again).
    void Encode(const DrawList& list);

    const std::vector<float>& Commands() const { return commands; }
    const std::vector<std::pair<int, std::string>>& NewStrings() const { return newStrings; }
    // True when the table was started again by the last Encode: the page must forget its strings
    // before it learns the new ones.
    bool ForgetStrings() const { return forgetStrings; }

private:
    float Id(std::string_view text);
    float SliceId(const ImageSlice& slice);

    std::vector<float> commands;
    // Looked up by a view of the text: a frame's hundreds of lookups make no strings.
    struct TextHash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    std::unordered_map<std::string, int, TextHash, std::equal_to<>> ids;
    std::vector<std::pair<int, std::string>> newStrings;
    bool forgetStrings = false;
};

}  // namespace Engine
