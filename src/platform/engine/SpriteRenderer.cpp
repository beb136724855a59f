#include "platform/engine/SpriteRenderer.h"

#include "platform/engine/Backend.h"
#include "platform/engine/DrawSystem.h"

namespace Engine {

SpriteRenderer::SpriteRenderer() : creationNumber(Detail::DrawSystem::Get().NextSpriteNumber()) {}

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
    if (sizeSet) {
        return;
    }
    size = {1, 1};
    if (Backend* backend = CurrentBackend(); backend != nullptr && !sprite.empty()) {
        if (auto pixels = backend->TextureSize(sprite)) {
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

}  // namespace Engine
