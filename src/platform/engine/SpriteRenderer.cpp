/*
 * Holds the picture, tint and size of a world sprite, and describes to the backend the pictures
 * that may be needed soon. The size follows the texture until SetSize fixes it, and the advance
 * descriptions use the same rule. Renderers register nothing when made beyond taking a number, but
 * tell the draw system when they are destroyed.
 */
#include "platform/engine/SpriteRenderer.h"

#include "platform/engine/Backend.h"
#include "platform/engine/DrawSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/UiLayout.h"

namespace Engine {

SpriteRenderer::SpriteRenderer() : creationNumber(Detail::DrawSystem::Get().NextSpriteNumber()) {}

// A copy takes a new creation number instead of the source's, so sprites with equal sort orders
// still draw in creation order.
SpriteRenderer::SpriteRenderer(const SpriteRenderer& other)
    : Component(other),
      SortOrder(other.SortOrder),
      sprite(other.sprite),
      tint(other.tint),
      size(other.size),
      sizeSet(other.sizeSet),
      creationNumber(Detail::DrawSystem::Get().NextSpriteNumber()) {}

SpriteRenderer::~SpriteRenderer() {
    Detail::DrawSystem::Get().HideSprite(*this);
}

void SpriteRenderer::SetSprite(std::string assetPath) {
    sprite = std::move(assetPath);
    // A size given through SetSize outlasts changes of picture.
    if (sizeSet) {
        return;
    }
    // Stays in effect for an empty path, a missing backend or an unknown texture, so the previous
    // picture's size does not linger.
    size = {1, 1};
    if (Backend* backend = CurrentBackend(); backend != nullptr && !sprite.empty()) {
        if (auto pixels = backend->TextureSize(sprite)) {
            // A texture of 200 x 50 pixels becomes 2 x 0.5 world units.
            size = {static_cast<float>(pixels->width) / PixelsPerUnit,
                    static_cast<float>(pixels->height) / PixelsPerUnit};
        }
    }
}

Vec2 SpriteRenderer::Size() const {
    return size;
}

void SpriteRenderer::SetSize(Vec2 worldSize) {
    size = worldSize;
    sizeSet = true;
}

void PicturesAhead(const std::vector<std::pair<std::string, const SpriteRenderer*>>& later) {
    Backend* backend = CurrentBackend();
    if (backend == nullptr) {
        return;
    }
    std::vector<SpriteDraw> pictures;
    const auto add = [&](const SpriteRenderer& like, const std::string& asset) {
        if (asset.empty()) {
            return;
        }
        SpriteDraw& draw = pictures.emplace_back();
        const GameObject& object = like.Owner();
        const GameObject::WorldTransform& world = object.World();
        draw.Object = object.Id();
        draw.Asset = asset;
        draw.Position = world.position;
        draw.RotationDegrees = world.rotation;
        draw.Scale = {world.scale.x, world.scale.y};
        draw.Size = like.size;
        // A renderer without a picture or a size of its own takes the new picture's size.
        if (!like.sizeSet && asset != like.sprite) {
            // The stored size belongs to the renderer's current picture, so the other picture's
            // size is looked up without changing the renderer.
            draw.Size = {1, 1};
            if (auto pixels = backend->TextureSize(asset)) {
                draw.Size = {static_cast<float>(pixels->width) / SpriteRenderer::PixelsPerUnit,
                             static_cast<float>(pixels->height) / SpriteRenderer::PixelsPerUnit};
            }
        }
        draw.Tint = like.tint;
        // A renderer that is faded out now may be shown later, so its picture is described as
        // opaque.
        draw.Tint.a = 1;
        draw.SortOrder = like.SortOrder;
    };
    for (const SpriteRenderer* sprite : FindObjectsOfType<SpriteRenderer>(true)) {
        add(*sprite, sprite->sprite);
    }
    for (const auto& [asset, like] : later) {
        // Entries without a renderer have no placement to borrow and are passed over.
        if (like != nullptr) {
            add(*like, asset);
        }
    }
    backend->PicturesAhead(pictures);
    backend->InterfaceAhead(Detail::ImagesAhead());
}

void PicturesAhead() {
    PicturesAhead({});
}

}  // namespace Engine
