#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/engine/Backend.h"
#include "platform/engine/MathTypes.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace Engine {

// Fonts and rendered text with SDL_ttf. The default font is Comfortaa Bold (the assets' fonts/ folder
// first, then the system's fonts-comfortaa), with DejaVu Sans as the fallback: for a missing default
// font, and for a text with a character the chosen font lacks. Texts are rendered white once per font,
// pixel size and text, and tinted when drawn; textures not drawn for a while are dropped.
class SdlFontCache {
public:
    SdlFontCache();
    ~SdlFontCache();
    SdlFontCache(const SdlFontCache&) = delete;
    SdlFontCache& operator=(const SdlFontCache&) = delete;

    // False when not even a fallback font could be opened (texts are then not drawn, only measured).
    bool HasFont() const { return !primary.empty() || !fallback.empty(); }

    // The size of one line of `text` in `fontAsset` (empty: default) at `fontSize`, in its units.
    TextExtent Measure(std::string_view fontAsset, float fontSize, std::string_view text);

    struct Lookup {
        SDL_Texture* Texture = nullptr;  // null: nothing to draw
        PixelSize Size;
    };
    // `text` rendered white at `pixelSize` (rounded font size in screen pixels).
    Lookup Text(SDL_Renderer* renderer, std::string_view fontAsset, int pixelSize, std::string_view text);

    // Marks the end of a frame: drops text textures unused for `idleFrames` frames.
    void EndFrame(std::uint64_t idleFrames = 300);
    // Drops every texture (the renderer is about to go); fonts stay open.
    void ClearTextures();

    // The font file used for `fontAsset` (empty: the default), after the fallbacks.
    std::filesystem::path ResolveFont(std::string_view fontAsset);
    std::size_t TextureCount() const { return texts.size(); }

private:
    TTF_Font* Open(const std::filesystem::path& file, int pixelSize);
    // The font that can draw every character of `text`: the chosen one, else the fallback.
    TTF_Font* FontFor(std::string_view fontAsset, int pixelSize, std::string_view text);

    struct TextEntry {
        SDL_Texture* Texture = nullptr;
        PixelSize Size;
        std::uint64_t LastUsedFrame = 0;
    };

    std::filesystem::path primary;   // Comfortaa Bold, if found
    std::filesystem::path fallback;  // DejaVu Sans, if found
    std::map<std::string, std::filesystem::path, std::less<>> resolved;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts;
    std::map<std::tuple<std::string, int, std::string>, TextEntry> texts;
    std::uint64_t frame = 1;
    bool ttfReady = false;
};

}  // namespace Engine
