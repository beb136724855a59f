/*
 * Turns a font asset name, a size and a text into either a measured extent or a cached white
 * texture. Measure and Text both go through FontFor, which resolves the name to a file, opens it
 * at the pixel size and switches to the fallback font when glyphs are missing. Resolved names,
 * open fonts and rendered texts each have a map, and all three also remember failures. Text stamps
 * its entries with the frame counter that EndFrame advances and uses to find stale ones.
 * ClearTextures must run before the renderer given to Text is destroyed.
 */
#include "platform/sdl/SdlFontCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <system_error>

#include "platform/services/Log.h"
#include "platform/services/Resources.h"
#include "platform/services/TextFormat.h"

namespace Engine {

namespace {

// Sizes outside this range are clamped; Measure scales its result back to the asked size, while
// Text returns the clamped raster.
constexpr int MinPixelSize = 4;
constexpr int MaxPixelSize = 512;

bool IsFile(const std::filesystem::path& path) {
    std::error_code error;
    // The error_code overload makes an unreadable path count as "no file" instead of throwing.
    return std::filesystem::is_regular_file(path, error);
}

std::filesystem::path FirstExisting(const std::vector<std::filesystem::path>& candidates) {
    for (const auto& candidate : candidates) {
        if (IsFile(candidate)) {
            return candidate;
        }
    }
    return {};
}

// The code points of a UTF-8 text; a broken sequence yields U+FFFD and moves on by one byte.
std::vector<std::uint32_t> CodePoints(std::string_view text) {
    std::vector<std::uint32_t> out;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The top bits of the lead byte give the length; 0 marks a stray continuation or invalid
        // byte. For C3 A9, C3 >> 5 is 6, so the length is 2 and the value starts as 3; the next
        // byte makes it (3 << 6) | 0x29 = 0xE9.
        size_t length = lead < 0x80           ? 1
                        : (lead >> 5) == 0x6  ? 2
                        : (lead >> 4) == 0xE  ? 3
                        : (lead >> 3) == 0x1E ? 4
                                              : 0;
        std::uint32_t value = length == 1   ? lead
                              : length == 2 ? lead & 0x1Fu
                              : length == 3 ? lead & 0x0Fu
                                            : lead & 0x07u;
        // The length is checked against the text first, so a sequence cut off at the end is never
        // read past.
        bool valid = length > 0 && i + length <= text.size();
        for (size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            value = (value << 6) | (next & 0x3Fu);
        }
        if (!valid) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(value);
        i += length;
    }
    return out;
}

bool Provides(TTF_Font* font, const std::vector<std::uint32_t>& codePoints) {
    for (std::uint32_t c : codePoints) {
        // Spaces and control characters are skipped, so a tab or line break that the font has no
        // glyph for does not force the fallback.
        if (c > 0x20 && TTF_GlyphIsProvided32(font, c) == 0) {
            return false;
        }
    }
    return true;
}

}  // namespace

SdlFontCache::SdlFontCache() {
    // On failure the cache still works: Open returns null, Measure estimates, and Text yields no
    // texture.
    ttfReady = TTF_Init() == 0;
    if (!ttfReady) {
        Log::Warning(Platform::Format("Text rendering unavailable: {0}", TTF_GetError()));
    }
    const auto assetFont = [](const char* name) {
        return Platform::Resources::AssetPath(std::string("fonts/") + name);
    };
    primary = FirstExisting(
        {assetFont("Comfortaa-Bold.ttf"), "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"});
    fallback = FirstExisting({assetFont("DejaVuSans-Bold.ttf"), assetFont("DejaVuSans.ttf"),
                              "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                              "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"});
    if (primary.empty()) {
        Log::Warning(fallback.empty() ? "No font found: neither Comfortaa Bold nor DejaVu Sans is installed"
                                      : "Comfortaa Bold not found; texts use DejaVu Sans");
    }
}

SdlFontCache::~SdlFontCache() {
    ClearTextures();
    // Fonts have to be closed before TTF_Quit shuts the library down. Null entries are opens that
    // failed.
    for (auto& [key, font] : fonts) {
        if (font != nullptr) {
            TTF_CloseFont(font);
        }
    }
    fonts.clear();
    if (ttfReady) {
        TTF_Quit();
    }
}

std::filesystem::path SdlFontCache::ResolveFont(std::string_view fontAsset) {
    auto known = resolved.find(fontAsset);
    if (known != resolved.end()) {
        return known->second;
    }
    std::filesystem::path file = primary.empty() ? fallback : primary;
    if (!fontAsset.empty()) {
        const std::filesystem::path asked = Platform::Resources::AssetPath(fontAsset);
        if (IsFile(asked)) {
            file = asked;
        } else {
            Log::Warning(Platform::Format("Font not found: {0}; using the default font", fontAsset));
        }
    }
    // The default chosen for a missing asset is stored under the asked name too, so the warning
    // appears once per name and a file added later is not noticed.
    resolved.emplace(std::string(fontAsset), file);
    return file;
}

TTF_Font* SdlFontCache::Open(const std::filesystem::path& file, int pixelSize) {
    if (!ttfReady || file.empty()) {
        return nullptr;
    }
    // SDL_ttf fonts are opened at a fixed size here, so each pair of file and pixel size has its
    // own handle, owned by the map.
    auto key = std::make_pair(file.string(), pixelSize);
    auto found = fonts.find(key);
    if (found != fonts.end()) {
        return found->second;
    }
    TTF_Font* font = TTF_OpenFont(key.first.c_str(), pixelSize);  // 72 dpi: points are pixels
    if (font == nullptr) {
        Log::Warning(Platform::Format("Could not open font {0}: {1}", key.first, TTF_GetError()));
    }
    // A null font is stored as well; otherwise each text using a broken file would reopen it and
    // log again.
    fonts.emplace(std::move(key), font);
    return font;
}

TTF_Font* SdlFontCache::FontFor(std::string_view fontAsset, int pixelSize, std::string_view text) {
    const std::filesystem::path file = ResolveFont(fontAsset);
    TTF_Font* font = Open(file, pixelSize);
    // The fallback is tried when the chosen font did not open or lacks a character. If the
    // fallback cannot be opened either, the chosen font is returned even with glyphs missing.
    if (file != fallback && !fallback.empty() && (font == nullptr || !Provides(font, CodePoints(text)))) {
        if (TTF_Font* other = Open(fallback, pixelSize)) {
            return other;
        }
    }
    return font;
}

TextExtent SdlFontCache::Measure(std::string_view fontAsset, float fontSize, std::string_view text) {
    // The negated comparison rejects NaN along with zero and negative sizes.
    if (!(fontSize > 0) || !std::isfinite(fontSize)) {
        return {};
    }
    // Fonts open at whole pixel sizes, and the scale makes up the difference: 20.4 opens at 20
    // with scale 1.02, so 100 measured pixels become 102. Size 2 opens at 4 with scale 0.5.
    const int pixelSize = std::clamp(static_cast<int>(std::lround(fontSize)), MinPixelSize, MaxPixelSize);
    const float scale = fontSize / static_cast<float>(pixelSize);
    TTF_Font* font = FontFor(fontAsset, pixelSize, text);
    int width = 0;
    int height = 0;
    // The estimate counts code points, not bytes: three characters at size 20 give 30 by 24.
    if (font == nullptr ||
        (!text.empty() && TTF_SizeUTF8(font, std::string(text).c_str(), &width, &height) != 0)) {
        // No usable font: the same simple metrics the headless backend uses.
        return {0.5f * fontSize * static_cast<float>(CodePoints(text).size()), 1.2f * fontSize};
    }
    if (text.empty()) {
        // An empty text has no width but keeps the height of a line.
        height = TTF_FontHeight(font);
    }
    return {static_cast<float>(width) * scale, static_cast<float>(height) * scale};
}

SdlFontCache::Lookup SdlFontCache::Text(SDL_Renderer* renderer, std::string_view fontAsset, int pixelSize,
                                        std::string_view text) {
    if (text.empty() || pixelSize <= 0) {
        return {};
    }
    pixelSize = std::clamp(pixelSize, MinPixelSize, MaxPixelSize);
    // Keying on the resolved file rather than the asset name lets names that end at the same file
    // share one texture.
    auto key = std::make_tuple(ResolveFont(fontAsset).string(), pixelSize, std::string(text));
    auto found = texts.find(key);
    if (found == texts.end()) {
        TextEntry entry;
        if (TTF_Font* font = FontFor(fontAsset, pixelSize, text)) {
            SDL_Surface* surface =
                TTF_RenderUTF8_Blended(font, std::get<2>(key).c_str(), SDL_Color{255, 255, 255, 255});
            if (surface != nullptr) {
                entry.Texture = SDL_CreateTextureFromSurface(renderer, surface);
                entry.Size = {surface->w, surface->h};
                SDL_FreeSurface(surface);
                if (entry.Texture != nullptr) {
                    SDL_SetTextureBlendMode(entry.Texture, SDL_BLENDMODE_BLEND);
                }
            }
        }
        // An entry is stored even when rendering failed, so a text that cannot be drawn is not
        // rendered anew every frame while it stays in use.
        found = texts.emplace(std::move(key), entry).first;
    }
    found->second.LastUsedFrame = frame;
    return {found->second.Texture, found->second.Size};
}

void SdlFontCache::EndFrame(std::uint64_t idleFrames) {
    for (auto it = texts.begin(); it != texts.end();) {
        // Stamps are never ahead of `frame`, so the unsigned difference cannot wrap. With 300 idle
        // frames, a text last used in frame 10 goes at the end of frame 311, when the difference
        // is 301.
        if (frame - it->second.LastUsedFrame > idleFrames) {
            if (it->second.Texture != nullptr) {
                SDL_DestroyTexture(it->second.Texture);
            }
            it = texts.erase(it);
        } else {
            ++it;
        }
    }
    // Advancing after the sweep means texts used in the frame just ended have age 0 during it.
    ++frame;
}

void SdlFontCache::ClearTextures() {
    for (auto& [key, entry] : texts) {
        if (entry.Texture != nullptr) {
            SDL_DestroyTexture(entry.Texture);
        }
    }
    // Remembered failures go too, so those texts are rendered afresh on their next use.
    texts.clear();
}

}  // namespace Engine
