/*
 * Loads pictures by asset path and hands out textures, within a byte budget. An SVG is rasterised
 * at one of a series of size steps near the size shown; other images are kept at their own size
 * under step 0. Get goes through Load for the asset's record, calls Rasterise when the wanted step
 * is absent, and stamps the raster with the current frame. EndFrame uses those stamps to evict the
 * longest unused rasters, while the record with its natural size stays. Textures belong to the
 * renderer, so Clear has to run while it still exists.
 */
#include "platform/sdl/SdlTextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "platform/engine/ImageFileSize.h"
#include "platform/services/Log.h"
#include "platform/services/Resources.h"
#include "platform/services/TextFormat.h"

namespace Engine {

namespace {

// Step n stands for a scale of 1.25 to the power n: step 2 is 1.5625, and the limits of -24 and 24
// reach from about 0.005 to about 212.
constexpr float StepRatio = 1.25f;
constexpr int MinStep = -24;
constexpr int MaxStep = 24;

bool EndsWithSvg(std::string_view path) {
    if (path.size() < 4) {
        return false;
    }
    std::string tail(path.substr(path.size() - 4));
    // Lowers ASCII letters only, independent of the locale, so ".SVG" matches too.
    std::transform(tail.begin(), tail.end(), tail.begin(),
                   [](char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    return tail == ".svg";
}

// An unreadable file and an empty one both give an empty vector, which Load treats as missing for
// an SVG.
std::vector<unsigned char> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return {};
    }
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Rasterises SVG text at a size (0 x 0: its own size). The loader leaves the stream open; we close it.
SDL_Surface* LoadSvg(const std::vector<unsigned char>& bytes, int width, int height) {
    // The stream reads straight from `bytes` without a copy, so they must stay alive until it is
    // closed.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (stream == nullptr) {
        return nullptr;
    }
    SDL_Surface* surface =
        width > 0 && height > 0 ? IMG_LoadSizedSVG_RW(stream, width, height) : IMG_LoadSVG_RW(stream);
    SDL_RWclose(stream);
    return surface;
}

}  // namespace

SdlTextureCache::SdlTextureCache(SDL_Renderer* renderer, std::size_t budgetBytes)
    : renderer(renderer), budget(budgetBytes) {}

SdlTextureCache::~SdlTextureCache() {
    Clear();
}

// Rounds up to the next step, so a picture is normally shrunk rather than enlarged when drawn.
// Scale 1.5 is about 1.82 steps, which becomes step 2. Zero, negative, NaN and infinite scales
// give the smallest step.
int SdlTextureCache::SizeStep(float scale) {
    if (!(scale > 0) || !std::isfinite(scale)) {
        return MinStep;
    }
    const float exact = std::log(scale) / std::log(StepRatio);
    // The small subtraction absorbs rounding errors: a scale of 1.25 may compute as slightly more
    // than 1, which would otherwise become step 2.
    const int step = static_cast<int>(std::ceil(exact - 1e-3f));
    return std::clamp(step, MinStep, MaxStep);
}

SdlTextureCache::Asset& SdlTextureCache::Load(std::string_view assetPath) {
    auto found = assets.find(assetPath);
    if (found == assets.end()) {
        found = assets.emplace(std::string(assetPath), Asset{}).first;
    }
    Asset& asset = found->second;
    if (asset.Loaded) {
        return asset;
    }
    // Set before the work starts, so a failed load is remembered as well and not repeated on every
    // request.
    asset.Loaded = true;
    asset.File = Platform::Resources::AssetPath(assetPath);
    const std::filesystem::path& file = asset.File;
    asset.Vector = EndsWithSvg(assetPath);
    if (asset.Vector) {
        asset.SvgBytes = ReadFile(file);
        // The size the picture gives itself, read from its text: drawing a full-screen picture at its
        // own size only to learn that size costs a noticeable part of a second at start-up.
        const std::string_view text(reinterpret_cast<const char*>(asset.SvgBytes.data()),
                                    asset.SvgBytes.size());
        if (auto size = asset.SvgBytes.empty() ? std::nullopt : ReadSvgSize(text)) {
            asset.Natural = *size;
        } else {
            // Only when the text does not state a usable size is the picture rasterised once at
            // its own size to learn it.
            SDL_Surface* natural = asset.SvgBytes.empty() ? nullptr : LoadSvg(asset.SvgBytes, 0, 0);
            if (natural == nullptr || natural->w <= 0 || natural->h <= 0) {
                asset.Missing = true;
            } else {
                asset.Natural = {natural->w, natural->h};
            }
            SDL_FreeSurface(natural);
        }
    } else if (Raster* raster = Rasterise(asset, 0)) {
        // Other images reveal their size by being decoded, so this first load also leaves the step
        // 0 texture ready for Get.
        asset.Natural = raster->Size;
    } else {
        asset.Missing = true;
    }
    if (asset.Missing) {
        Log::Warning(Platform::Format("Image not found or unreadable: {0} ({1})", assetPath, file.string()));
        asset.SvgBytes.clear();
    }
    return asset;
}

SdlTextureCache::Raster* SdlTextureCache::Rasterise(Asset& asset, int step) {
    SDL_Surface* surface = nullptr;
    if (asset.Vector) {
        const float factor = std::pow(StepRatio, static_cast<float>(step));
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer, &info);
        // The longest side allowed is what the renderer reports, capped at 8192, or 4096 when it
        // reports no limit.
        const int limit = info.max_texture_width > 0 ? std::min(info.max_texture_width, 8192) : 4096;
        // A natural size of 100 by 40 at step 2 gives 156 by 63. The lower bound of 1 keeps tiny
        // steps from asking for 0, which LoadSvg takes as "its own size".
        const int width = std::clamp(
            static_cast<int>(std::lround(static_cast<float>(asset.Natural.width) * factor)), 1, limit);
        const int height = std::clamp(
            static_cast<int>(std::lround(static_cast<float>(asset.Natural.height) * factor)), 1, limit);
        surface = LoadSvg(asset.SvgBytes, width, height);
        if (surface == nullptr) {
            // Its size was read from the text, but the picture itself does not draw: tell once, then
            // treat it as missing instead of trying again every frame.
            asset.Missing = true;
            asset.SvgBytes.clear();
            Log::Warning(Platform::Format("Image not found or unreadable: {0}", asset.File.string()));
            return nullptr;
        }
    } else {
        surface = IMG_Load(asset.File.string().c_str());  // an evicted raster image is read back
    }
    if (surface == nullptr) {
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    // The size has to be copied out before the surface is freed.
    const PixelSize size{surface->w, surface->h};
    SDL_FreeSurface(surface);
    if (texture == nullptr) {
        Log::Warning(Platform::Format("Could not make a texture: {0}", SDL_GetError()));
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    ++rasterCount;
    // The entry is made only once the texture exists, so a failed attempt leaves no empty raster
    // behind.
    Raster& raster = asset.Rasters[step];
    raster.Texture = texture;
    raster.Size = size;
    // Counted at four bytes per pixel: 1024 by 512 costs 2,097,152 bytes of the budget.
    raster.Bytes = static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height) * 4u;
    raster.LastUsedFrame = frame;
    bytesInUse += raster.Bytes;
    return &raster;
}

// The first call for an image that is not an SVG decodes it and creates its texture, so it needs
// the renderer and counts against the budget.
std::optional<PixelSize> SdlTextureCache::NaturalSize(std::string_view assetPath) {
    const Asset& asset = Load(assetPath);
    if (asset.Missing) {
        return std::nullopt;
    }
    return asset.Natural;
}

SdlTextureCache::Lookup SdlTextureCache::Get(std::string_view assetPath, float shownWidth,
                                             float shownHeight) {
    Asset& asset = Load(assetPath);
    if (asset.Missing) {
        return {};
    }
    int step = 0;
    if (asset.Vector) {
        // The axis needing more detail decides: a 200 by 100 picture shown at 300 by 100 has
        // scales 1.5 and 1, so 1.5 picks step 2 and a raster of 313 by 156. The returned size is
        // therefore the raster's, not the shown one.
        const float scale = std::max(shownWidth / static_cast<float>(asset.Natural.width),
                                     shownHeight / static_cast<float>(asset.Natural.height));
        step = SizeStep(scale);
    }
    auto found = asset.Rasters.find(step);
    Raster* raster = found != asset.Rasters.end() ? &found->second : Rasterise(asset, step);
    if (raster == nullptr) {
        return {};
    }
    raster->LastUsedFrame = frame;
    return {raster->Texture, raster->Size};
}

// Releases the texture and its share of the budget but leaves the map entry, which the caller must
// erase.
void SdlTextureCache::Drop(Raster& raster) {
    if (raster.Texture != nullptr) {
        SDL_DestroyTexture(raster.Texture);
        raster.Texture = nullptr;
    }
    // The minimum keeps the unsigned total from wrapping below zero.
    bytesInUse -= std::min(bytesInUse, raster.Bytes);
}

void SdlTextureCache::EndFrame() {
    // Each pass evicts one raster, the one unused for longest, until the total fits.
    while (bytesInUse > budget) {
        Asset* oldestAsset = nullptr;
        int oldestStep = 0;
        // Starting from the current frame with a strict comparison leaves out rasters used in this
        // frame, so the cache may stay over budget when one frame needs more than that.
        std::uint64_t oldestFrame = frame;
        for (auto& [path, asset] : assets) {
            for (auto& [step, raster] : asset.Rasters) {
                if (raster.LastUsedFrame < oldestFrame) {
                    oldestFrame = raster.LastUsedFrame;
                    oldestAsset = &asset;
                    oldestStep = step;
                }
            }
        }
        if (oldestAsset == nullptr) {
            break;  // everything left was drawn in this frame
        }
        Drop(oldestAsset->Rasters[oldestStep]);
        oldestAsset->Rasters.erase(oldestStep);
    }
    // Advancing last means anything stamped from now on counts as newer than the frame just ended.
    ++frame;
}

void SdlTextureCache::Clear() {
    for (auto& [path, asset] : assets) {
        for (auto& [step, raster] : asset.Rasters) {
            Drop(raster);
        }
    }
    // This also forgets which images were missing, so the next request looks for their files
    // again.
    assets.clear();
    bytesInUse = 0;
}

}  // namespace Engine
