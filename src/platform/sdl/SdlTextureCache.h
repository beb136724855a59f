#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/MathTypes.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace Engine {

// Image assets as renderer textures. A PNG (or any raster format SDL_image reads) is loaded once at
// its own size and scaled when drawn. An SVG is rasterised at the size it is shown, rounded up to a
// step of a 1.25 ladder, so a sprite drawn at one size costs one rasterisation for its whole life and
// a growing or shrinking tween costs a handful. Rasters unused for a while go when the cache is over
// its memory budget. A missing or unreadable file is logged once and then drawn as nothing.
class SdlTextureCache {
public:
    explicit SdlTextureCache(SDL_Renderer* renderer, std::size_t budgetBytes = 192u * 1024u * 1024u);
    ~SdlTextureCache();
    SdlTextureCache(const SdlTextureCache&) = delete;
    SdlTextureCache& operator=(const SdlTextureCache&) = delete;

    // The asset's own pixel size (an SVG's declared size), or nothing when it cannot be loaded.
    std::optional<PixelSize> NaturalSize(std::string_view assetPath);

    struct Lookup {
        SDL_Texture* Texture = nullptr;  // null: nothing to draw
        PixelSize Size;                  // the texture's pixel size
    };
    // A texture of the asset fit for drawing at `shownWidth` x `shownHeight` screen pixels.
    Lookup Get(std::string_view assetPath, float shownWidth, float shownHeight);

    // Marks the end of a frame: evicts the least recently used rasters while over budget.
    void EndFrame();
    // Drops every texture (the renderer is about to go).
    void Clear();

    // Rasterisations done so far (an SVG at a new size, or a raster image loaded), for tests.
    std::uint64_t RasterCount() const { return rasterCount; }
    std::size_t BytesInUse() const { return bytesInUse; }

    // The raster height step for an SVG shown `scale` times its own size: 1.25^step.
    static int SizeStep(float scale);

private:
    struct Raster {
        SDL_Texture* Texture = nullptr;
        PixelSize Size;
        std::size_t Bytes = 0;
        std::uint64_t LastUsedFrame = 0;
    };
    struct Asset {
        bool Loaded = false;
        bool Missing = false;
        bool Vector = false;
        std::filesystem::path File;
        PixelSize Natural;
        std::vector<unsigned char> SvgBytes;  // kept to rasterise again at new sizes without disk reads
        std::map<int, Raster> Rasters;        // by size step (raster images: one entry, step 0)
    };

    Asset& Load(std::string_view assetPath);
    Raster* Rasterise(Asset& asset, int step);
    void Drop(Raster& raster);

    SDL_Renderer* renderer;
    std::size_t budget;
    std::size_t bytesInUse = 0;
    std::uint64_t frame = 1;
    std::uint64_t rasterCount = 0;
    std::map<std::string, Asset, std::less<>> assets;
};

}  // namespace Engine
