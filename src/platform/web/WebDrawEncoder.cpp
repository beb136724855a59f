/*
 * Builds the frame's float array in one pass: a header, then the sprites placed by
 * ScreenProjection, then the interface elements placed by the canvas's scale and offset. Colours,
 * texts and positions go through small helpers that keep bad numbers out of the array. The id
 * table lives on from frame to frame, while newStrings and forgetStrings describe the last Encode
 * alone. A caller therefore has to pass them on after each Encode and before drawing, or the
 * commands name ids the page has never learnt.
 */
#include "platform/web/WebDrawEncoder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>

#include "platform/engine/ScreenProjection.h"

namespace Engine {

namespace {

constexpr float Pi = 3.14159265358979f;

// The finite test comes first because std::clamp would let a NaN through. 1.7 becomes 1, while
// infinity becomes 0.
float Channel(float value) {
    return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
}

void PushTint(std::vector<float>& out, Color tint) {
    out.push_back(Channel(tint.r));
    out.push_back(Channel(tint.g));
    out.push_back(Channel(tint.b));
    out.push_back(Channel(tint.a));
}

// Whatever is neither Left nor Right goes out as centred.
float AlignNumber(TextAlign align) {
    return align == TextAlign::Left ? 0.0f : (align == TextAlign::Right ? 2.0f : 1.0f);
}

}  // namespace

// Assets, fonts, label texts and slices share one table, so equal strings get the same id whatever
// they are used for. 0 is kept for "no string".
float WebDrawEncoder::Id(std::string_view text) {
    if (text.empty()) {
        return 0;
    }
    auto found = ids.find(text);
    if (found != ids.end()) {
        return static_cast<float>(found->second);
    }
    // Entries are never removed singly, so the size plus one is always a free id; after a clear
    // the ids begin at 1 again.
    const int id = static_cast<int>(ids.size()) + 1;  // below 2^24, so exact as a float
    ids.emplace(std::string(text), id);
    newStrings.emplace_back(id, std::string(text));
    return static_cast<float>(id);
}

// A 64 by 32 picture with four edges of 8 becomes "64 32 8 8 8 8", so equal slices share an id. %g
// keeps six significant digits.
float WebDrawEncoder::SliceId(const ImageSlice& slice) {
    if (slice.Empty()) {
        return 0;
    }
    // "width height left top right bottom", written without a string of its own each frame.
    std::array<char, 128> text{};
    const int length = std::snprintf(
        text.data(), text.size(), "%g %g %g %g %g %g", static_cast<double>(slice.Picture.x),
        static_cast<double>(slice.Picture.y), static_cast<double>(slice.Left), static_cast<double>(slice.Top),
        static_cast<double>(slice.Right), static_cast<double>(slice.Bottom));
    // A cut-off text would describe another slice, so the image goes out without one.
    if (length <= 0 || static_cast<size_t>(length) >= text.size()) {
        return 0;
    }
    return Id(std::string_view(text.data(), static_cast<size_t>(length)));
}

void WebDrawEncoder::Encode(const DrawList& list) {
    newStrings.clear();
    forgetStrings = false;
    // Checked only before anything is encoded, so one frame never mixes ids of two tables. The
    // table can grow past the limit within a frame; the next Encode clears it.
    if (ids.size() > StringLimit) {
        ids.clear();
        forgetStrings = true;
    }
    commands.clear();
    commands.reserve(HeaderFloats + list.Sprites.size() * SpriteFloats + list.Ui.size() * UiFloats);
    const Color background = list.Camera.Background;
    // The two zeros hold the places of the counts, which are known only after the skipping below.
    commands.insert(commands.end(),
                    {Channel(background.r), Channel(background.g), Channel(background.b), 0, 0});

    const ScreenProjection projection(list.Camera, list.Screen);
    int sprites = 0;
    // Without a valid projection the sprite count stays 0, and the interface is still encoded.
    if (projection.Valid()) {
        for (const SpriteDraw& sprite : list.Sprites) {
            const std::optional<ScreenQuad> quad =
                sprite.Asset.empty() ? std::nullopt : projection.Place(sprite);
            if (!quad) {
                continue;
            }
            const float cx = quad->centerX;
            const float cy = quad->centerY;
            const float w = quad->width;
            const float h = quad->height;
            // World angles turn counter-clockwise with y up; the canvas turns clockwise with y down.
            const float turn =
                std::isfinite(sprite.RotationDegrees) ? -sprite.RotationDegrees * Pi / 180.0f : 0.0f;
            // Id runs only for sprites that passed the checks, so skipped ones register no string.
            // A rotation of 90 degrees goes out as about -1.571, and a scale of 0 counts as
            // unflipped.
            commands.insert(commands.end(),
                            {Id(sprite.Asset), cx, cy, w, h, turn, sprite.Scale.x < 0 ? -1.0f : 1.0f,
                             sprite.Scale.y < 0 ? -1.0f : 1.0f});
            PushTint(commands, sprite.Tint);
            ++sprites;
        }
    }

    const CanvasView& canvas = list.Canvas;
    int elements = 0;
    for (const UiDraw& element : list.Ui) {
        // Written as a negation so that a NaN alpha is skipped too.
        if (!(element.Tint.a > 0)) {
            continue;
        }
        // With a scale of 2 and an offset of 100, an area at x 30 lands on pixel 160.
        const float x = canvas.Offset.x + element.Area.x * canvas.Scale;
        const float y = canvas.Offset.y + element.Area.y * canvas.Scale;
        const float w = element.Area.width * canvas.Scale;
        const float h = element.Area.height * canvas.Scale;
        if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(w) || !std::isfinite(h)) {
            continue;
        }
        if (element.Type == UiDraw::Kind::Image) {
            const float fill =
                std::isfinite(element.FillAmount) ? std::clamp(element.FillAmount, 0.0f, 1.0f) : 1.0f;
            if (fill <= 0 || w <= 0 || h <= 0) {
                continue;
            }
            // A partly filled image is sent with slice 0, so only full ones are drawn in slices.
            commands.insert(commands.end(), {0, Id(element.Asset), fill >= 1 ? SliceId(element.Slice) : 0, x,
                                             y, w, h, fill, 0});
        } else {
            // Whole pixel sizes only: 18 at a scale of 1.5 gives 27, and anything that rounds to 0
            // is left out. Unlike an image, a text may have an area of no size.
            const float pixels = std::round(element.FontSize * canvas.Scale);
            if (element.Text.empty() || !(pixels >= 1) || !std::isfinite(pixels)) {
                continue;
            }
            commands.insert(commands.end(), {1, Id(element.Text), Id(element.Asset), x, y, w, h, pixels,
                                             AlignNumber(element.Align)});
        }
        PushTint(commands, element.Tint);
        ++elements;
    }
    // Written by index, as the array may have moved while it grew.
    commands[3] = static_cast<float>(sprites);
    commands[4] = static_cast<float>(elements);
}

}  // namespace Engine
