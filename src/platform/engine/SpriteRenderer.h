#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"

namespace Engine {

class SpriteRenderer;
// Tells the backend which pictures the loaded scenes can show soon, as they would be drawn: every
// sprite renderer's picture (inactive ones too) and each of `later`, a picture some renderer will be
// given, drawn as that renderer is placed now (see Backend::PicturesAhead); and every interface
// image's picture at its area (Backend::InterfaceAhead).
void PicturesAhead(const std::vector<std::pair<std::string, const SpriteRenderer*>>& later);

// Draws an image asset (.svg or .png) on the world plane at its object's world placement.
class SpriteRenderer : public Component {
public:
    static constexpr std::uint8_t Roles = RoleBit(ComponentRole::Sprite);

    SpriteRenderer();
    SpriteRenderer(const SpriteRenderer& other);
    ~SpriteRenderer() override;

    // Draw order: lower first; equal orders in creation order.
    int SortOrder = 0;

    // Asset path below the assets folder; empty draws nothing.
    const std::string& Sprite() const { return sprite; }
    void SetSprite(std::string assetPath);
    Color Tint() const { return tint; }
    void SetTint(Color value) { tint = value; }
    float Alpha() const { return tint.a; }
    void SetAlpha(float value) { tint.a = value; }
    // World size at scale 1. Unless set, the texture's pixel size / PixelsPerUnit (1 x 1 when unknown).
    Vec2 Size() const;
    void SetSize(Vec2 worldSize);

    static constexpr float PixelsPerUnit = 100.0f;

    // Internal: made before sprites with a greater number (the tie-break of equal sort orders).
    std::uint64_t CreationNumber() const { return creationNumber; }

private:
    friend void PicturesAhead(const std::vector<std::pair<std::string, const SpriteRenderer*>>& later);

    std::string sprite;
    Color tint;
    Vec2 size{1, 1};
    bool sizeSet = false;
    std::uint64_t creationNumber;
};

// The same with nothing given later: the scenes' sprites only.
void PicturesAhead();

}  // namespace Engine
