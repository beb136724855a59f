#include "platform/engine/SpriteRenderer.h"

#include <algorithm>

#include "platform/engine/Runtime.h"

namespace Engine {

SpriteRenderer::SpriteRenderer() {
    Detail::Runtime::Get().sprites.push_back(this);
}

SpriteRenderer::SpriteRenderer(const SpriteRenderer& other)
    : Component(other),
      SortOrder(other.SortOrder),
      sprite(other.sprite),
      tint(other.tint),
      size(other.size),
      sizeSet(other.sizeSet) {
    Detail::Runtime::Get().sprites.push_back(this);
}

SpriteRenderer::~SpriteRenderer() {
    auto& sprites = Detail::Runtime::Get().sprites;
    sprites.erase(std::remove(sprites.begin(), sprites.end(), this), sprites.end());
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
