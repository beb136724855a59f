#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/ImageSlice.h"
#include "platform/engine/MathTypes.h"

namespace Engine {

// What the main camera shows: an orthographic view of the world plane.
struct CameraView {
    Vec2 Center;                                // world point at the centre of the screen
    float HalfHeight = 5.0f;                    // world units from the centre to the top edge
    float Aspect = 9.0f / 16.0f;                // screen width / height
    Color Background{0.1f, 0.1f, 0.15f, 1.0f};  // clear colour
};

// One world sprite with its final (world) transform. Drawn after sorting: lower SortOrder first, equal
// orders in scene order. The quad is Size * Scale world units, centred on Position, rotated
// counter-clockwise by RotationDegrees.
struct SpriteDraw {
    ObjectId Object = 0;  // the scene object carrying the renderer
    std::string Asset;    // asset path below the assets folder (.svg or .png)
    Vec3 Position;        // world position of the centre
    float RotationDegrees = 0;
    Vec2 Scale{1, 1};  // world scale (parents included); negative flips
    Vec2 Size{1, 1};   // world size at scale 1
    Color Tint;        // colour multiplied with the texture, alpha included
    int SortOrder = 0;
};

enum class TextAlign : std::uint8_t { Left, Center, Right };

// One user-interface element, in canvas order (later ones are drawn on top).
struct UiDraw {
    enum class Kind : std::uint8_t { Image, Text };
    Kind Type = Kind::Image;
    ObjectId Object = 0;
    Rect Area;             // reference-canvas pixels (1080 x 1920 space), top-left origin, y down
    Color Tint;            // image colour or text colour, alpha included
    std::string Asset;     // image: texture asset path (empty: a plain coloured rectangle); text: font asset
    float FillAmount = 1;  // image: the left fraction 0..1 that is shown (horizontal fill)
    ImageSlice Slice;      // image, wholly filled: the borders that keep their shape (empty: stretched)
    std::string Text;      // text: UTF-8 label
    float FontSize = 0;    // text: in reference-canvas pixels
    TextAlign Align = TextAlign::Center;  // text: horizontal alignment inside Area (vertically centred)
    bool RaycastTarget = true;            // it takes the taps on its area (hit tests stop at it)
};

// How the canvas maps to the window: window pixel = Offset + canvas pixel * Scale. The reference
// canvas is fitted whole into the window and grown along the window's longer side to the window's
// shape, so the canvas covers the window exactly (ReferenceSize is the grown size, Offset is zero).
struct CanvasView {
    Vec2 ReferenceSize{1080, 1920};
    float Scale = 1;
    Vec2 Offset;
    Rect SafeArea{0, 0, 1080, 1920};  // the part clear of the screen's insets (canvas pixels, y down)
};

// Everything one frame shows. Valid from the end of RunFrame until the next RunFrame.
struct DrawList {
    std::uint64_t Frame = 0;
    PixelSize Screen;
    CameraView Camera;
    std::vector<SpriteDraw> Sprites;  // already in draw order
    CanvasView Canvas;
    std::vector<UiDraw> Ui;  // already in draw order, after all sprites

    void Clear() {
        Sprites.clear();
        Ui.clear();
    }
};

}  // namespace Engine
