#include "platform/web/WebDrawEncoder.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

constexpr float Pi = 3.14159265358979f;

float Channel(float value) {
    return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
}

void PushTint(std::vector<float>& out, Color tint) {
    out.push_back(Channel(tint.r));
    out.push_back(Channel(tint.g));
    out.push_back(Channel(tint.b));
    out.push_back(Channel(tint.a));
}

float AlignNumber(TextAlign align) {
    return align == TextAlign::Left ? 0.0f : (align == TextAlign::Right ? 2.0f : 1.0f);
}

}  // namespace

float WebDrawEncoder::Id(std::string_view text) {
    if (text.empty()) {
        return 0;
    }
    auto found = ids.find(std::string(text));
    if (found != ids.end()) {
        return static_cast<float>(found->second);
    }
    const int id = static_cast<int>(ids.size()) + 1;  // below 2^24, so exact as a float
    ids.emplace(std::string(text), id);
    newStrings.emplace_back(id, std::string(text));
    return static_cast<float>(id);
}

void WebDrawEncoder::Encode(const DrawList& list) {
    newStrings.clear();
    forgetStrings = false;
    if (ids.size() > StringLimit) {
        ids.clear();
        forgetStrings = true;
    }
    commands.clear();
    commands.reserve(HeaderFloats + list.Sprites.size() * SpriteFloats + list.Ui.size() * UiFloats);
    const Color background = list.Camera.Background;
    commands.insert(commands.end(),
                    {Channel(background.r), Channel(background.g), Channel(background.b), 0, 0});

    const CameraView& camera = list.Camera;
    const float width = static_cast<float>(list.Screen.width);
    const float height = static_cast<float>(list.Screen.height);
    int sprites = 0;
    if (camera.HalfHeight > 0 && height > 0) {
        // An orthographic view: HalfHeight world units from the centre to the top edge, square pixels.
        const float pixelsPerUnit = height / (2.0f * camera.HalfHeight);
        for (const SpriteDraw& sprite : list.Sprites) {
            if (!(sprite.Tint.a > 0) || sprite.Asset.empty()) {
                continue;
            }
            const float w = std::abs(sprite.Size.x * sprite.Scale.x) * pixelsPerUnit;
            const float h = std::abs(sprite.Size.y * sprite.Scale.y) * pixelsPerUnit;
            if (!(w >= 0.5f && h >= 0.5f) || !std::isfinite(w) || !std::isfinite(h)) {
                continue;
            }
            const float cx = width * 0.5f + (sprite.Position.x - camera.Center.x) * pixelsPerUnit;
            const float cy = height * 0.5f - (sprite.Position.y - camera.Center.y) * pixelsPerUnit;
            const float reach = 0.5f * std::hypot(w, h);
            if (!std::isfinite(cx) || !std::isfinite(cy) || cx + reach < 0 || cx - reach > width ||
                cy + reach < 0 || cy - reach > height) {
                continue;  // off screen, whatever its rotation
            }
            // World angles turn counter-clockwise with y up; the canvas turns clockwise with y down.
            const float turn =
                std::isfinite(sprite.RotationDegrees) ? -sprite.RotationDegrees * Pi / 180.0f : 0.0f;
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
        if (!(element.Tint.a > 0)) {
            continue;
        }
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
            commands.insert(commands.end(), {0, Id(element.Asset), 0, x, y, w, h, fill, 0});
        } else {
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
    commands[3] = static_cast<float>(sprites);
    commands[4] = static_cast<float>(elements);
}

}  // namespace Engine
