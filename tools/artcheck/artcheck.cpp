// tumbletap-artcheck ASSETS_DIR SHEET.png [SIZE]
//
// Renders every .svg below ASSETS_DIR with SDL_image's built-in SVG reader at SIZE pixels (96 when not
// given), checks that each one keeps to the SVG subset every renderer of the game draws, and writes all
// renders on one contact sheet PNG. Then, for every tile pack (packs/<Pack>/tile0..5.svg, tinted as
// Resources/Entities/TileDatabase.json says when it is there), it measures each tile's main fill and
// silhouette: any two ids of a pack must differ by a CIEDE2000 distance of at least 20 at full colour
// and at least 10 under simulated deuteranopia and protanopia, and their silhouettes must differ.
// Exits with 1 when a file breaks a rule, fails to load or renders fully transparent, or a pack fails.
#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ColourCheck.h"

namespace fs = std::filesystem;

namespace {

// Lets Surface free its SDL surface on every return path; unique_ptr does not call it for null.
struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The outcome for one file. An empty render comes with at least one problem, but a file with
// problems may still have a render, which then appears on the contact sheet. The Surface makes
// this type movable but not copyable.
struct Checked {
    std::string name;  // path below the assets folder, with forward slashes
    std::vector<std::string> problems;
    Surface render;
};

// Reads in binary so that the bytes arrive unchanged. Only a file that cannot be opened gives
// nullopt; an empty one gives an empty string.
std::optional<std::string> ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Constructs that SDL_image's reader or a browser would draw differently, or not at all.
const char* const kForbidden[] = {
    "<filter", "filter=", "<mask",          "mask=",    "<clipPath", "clip-path", "<text",   "<tspan",
    "<style",  "style=",  "font-",          "<image",   "<use",      "href",      "<symbol", "<pattern",
    "<marker", "<script", "<foreignObject", "url(http", "url(data",  "@import",
};

// The attributes of the <svg> start tag, or nothing when there is none.
std::optional<std::string> RootTag(const std::string& text) {
    const size_t start = text.find("<svg");
    if (start == std::string::npos) {
        return std::nullopt;
    }
    const size_t close = text.find('>', start);
    if (close == std::string::npos) {
        return std::nullopt;
    }
    // Keeps "<svg" but not the closing bracket, so the space before the first attribute, which
    // Attribute searches for, is still there.
    return text.substr(start, close - start);
}

std::optional<std::string> Attribute(const std::string& tag, const std::string& name) {
    // The leading space keeps a name from matching the tail of a longer one, such as width in
    // stroke-width. The value must be in double quotes; an empty value is returned as an empty
    // string, not as nullopt.
    const std::string key = " " + name + "=\"";
    const size_t at = tag.find(key);
    if (at == std::string::npos) {
        return std::nullopt;
    }
    const size_t begin = at + key.size();
    const size_t end = tag.find('"', begin);
    if (end == std::string::npos) {
        return std::nullopt;
    }
    return tag.substr(begin, end - begin);
}

// Appends to problems instead of stopping at the first, so one run lists what is wrong with a
// file. The search is on raw text, not parsed XML, so a forbidden token also counts inside an XML
// comment or an id. Each token is reported once, however often it occurs.
void CheckText(const std::string& name, const std::string& text, std::vector<std::string>& problems) {
    for (const char* token : kForbidden) {
        if (text.find(token) != std::string::npos) {
            problems.push_back(std::string("uses ") + token);
        }
    }
    const auto root = RootTag(text);
    if (!root) {
        problems.emplace_back("no <svg> element");
        return;
    }
    const auto viewBox = Attribute(*root, "viewBox");
    if (!viewBox) {
        problems.emplace_back("no viewBox");
    }
    // Tiles and super element icons share one square canvas, so the views can swap them freely.
    const bool square = name.rfind("packs/", 0) == 0 || name.rfind("super/", 0) == 0;
    // Compared as text, so the same numbers with other spacing or with commas are reported too.
    // The folder test relies on name being relative to the assets folder with forward slashes, as
    // main builds it.
    if (square && viewBox && *viewBox != "0 0 128 128") {
        problems.push_back("viewBox \"" + *viewBox + "\" instead of \"0 0 128 128\"");
    }
    // The built-in reader resolves a gradient only when it is defined before the shape that uses it.
    std::map<std::string, size_t> defined;
    for (size_t at = text.find(" id=\""); at != std::string::npos; at = text.find(" id=\"", at + 1)) {
        const size_t begin = at + 5;
        const size_t end = text.find('"', begin);
        if (end != std::string::npos) {
            // emplace keeps the first position when an id occurs twice, so a use counts as defined
            // from the earliest definition on.
            defined.emplace(text.substr(begin, end - begin), at);
        }
    }
    for (size_t at = text.find("url(#"); at != std::string::npos; at = text.find("url(#", at + 1)) {
        const size_t begin = at + 5;
        const size_t end = text.find(')', begin);
        // With no closing bracket in the rest of the text, later references could not be closed
        // either, so one report is enough.
        if (end == std::string::npos) {
            problems.emplace_back("unterminated url(#...)");
            break;
        }
        const std::string id = text.substr(begin, end - begin);
        const auto found = defined.find(id);
        if (found == defined.end()) {
            problems.push_back("url(#" + id + ") is not defined");
        } else if (found->second > at) {
            problems.push_back("url(#" + id + ") is used before it is defined");
        }
    }
}

// Renders the file at size x size (keeping its aspect ratio) as RGBA32, or reports why not.
Surface Render(const std::string& text, int size, std::vector<std::string>& problems) {
    // The stream reads straight from the buffer of text without copying it, so text must stay
    // alive until the stream is closed.
    SDL_RWops* source = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    if (!source) {
        problems.push_back(std::string("cannot open: ") + SDL_GetError());
        return nullptr;
    }
    // The loader leaves the stream open, so it is closed here whether or not loading worked. The
    // art is fitted into the square: a 128x64 viewBox at size 96 gives a 96x48 surface, so callers
    // must use the surface's own width and height.
    Surface loaded(IMG_LoadSizedSVG_RW(source, size, size));
    SDL_RWclose(source);
    if (!loaded) {
        problems.push_back(std::string("does not load: ") + IMG_GetError());
        return nullptr;
    }
    // RGBA32 fixes the byte order in memory as red, green, blue, alpha on every platform. The
    // alpha test below, ToPixels and the measures in ColourCheck.cpp depend on it.
    Surface rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) {
        problems.push_back(std::string("cannot convert: ") + SDL_GetError());
        return nullptr;
    }
    long visible = 0;
    SDL_LockSurface(rgba.get());
    const auto* pixels = static_cast<const Uint8*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are pitch bytes apart, which may be more than four times the width, so each row
        // start is computed from pitch.
        const Uint8* row = pixels + static_cast<ptrdiff_t>(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            if (row[x * 4 + 3] != 0) {
                ++visible;
            }
        }
    }
    SDL_UnlockSurface(rgba.get());
    if (visible == 0) {
        // Recorded as a problem, yet the surface is still returned: null is kept for files that
        // could not be rendered at all.
        problems.emplace_back("renders fully transparent");
    }
    return rgba;
}

// A grey checkerboard, so that transparent and white parts of the art both show.
Surface ContactSheet(const std::vector<Checked>& files, int size) {
    // Leaves a margin of 4 pixels on each side of a render.
    const int cell = size + 8;
    // At least one cell, so that an empty list neither divides by zero nor asks for a sheet
    // without area.
    const int count = std::max(1, static_cast<int>(files.size()));
    const int columns = std::min(count, 12);
    // Rounds up: 25 files in 12 columns need (25 + 11) / 12 = 3 rows.
    const int rows = (count + columns - 1) / columns;
    Surface sheet(SDL_CreateRGBSurfaceWithFormat(0, columns * cell, rows * cell, 32, SDL_PIXELFORMAT_RGBA32));
    if (!sheet) {
        return nullptr;
    }
    const Uint32 light = SDL_MapRGBA(sheet->format, 200, 200, 200, 255);
    const Uint32 dark = SDL_MapRGBA(sheet->format, 150, 150, 150, 255);
    const Uint32 failed = SDL_MapRGBA(sheet->format, 255, 0, 255, 255);
    for (int y = 0; y < sheet->h; y += 8) {
        for (int x = 0; x < sheet->w; x += 8) {
            SDL_Rect square{x, y, 8, 8};
            SDL_FillRect(sheet.get(), &square, ((x / 8 + y / 8) % 2 == 0) ? light : dark);
        }
    }
    for (size_t i = 0; i < files.size(); ++i) {
        const int column = static_cast<int>(i) % columns;
        const int row = static_cast<int>(i) / columns;
        SDL_Rect slot{column * cell + 4, row * cell + 4, size, size};
        if (!files[i].render) {
            // A magenta square keeps the place of a file without a render, so the positions of the
            // files after it still match the printed numbers.
            SDL_FillRect(sheet.get(), &slot, failed);
            continue;
        }
        SDL_Surface* render = files[i].render.get();
        // Centres renders that do not fill the slot: one of 96x48 in a slot of 96 starts 24 pixels
        // lower.
        SDL_Rect target{slot.x + (size - render->w) / 2, slot.y + (size - render->h) / 2, render->w,
                        render->h};
        // With blending, the checkerboard shows through transparent parts; a plain copy would
        // overwrite it with the transparent pixels.
        SDL_SetSurfaceBlendMode(render, SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(render, nullptr, sheet.get(), &target);
    }
    return sheet;
}

// The smallest distances two ids of a pack may have, and the most their silhouettes may overlap
// (intersection over union of the shapes; two shapes of one family overlap by 0.9 and more).
constexpr double MinDistance = 20;
constexpr double MinDistanceColourBlind = 10;
constexpr double MaxOverlap = 0.86;
// Separate from the SIZE argument, so that changing the size of the contact sheet cannot change
// whether a pack passes.
constexpr int MeasureSize = 128;

// Tile tints by pack and id, from the tile database (white when it is missing or says nothing).
std::map<std::string, std::map<int, ArtCheck::Rgb>> Tints(const fs::path& assets) {
    std::map<std::string, std::map<int, ArtCheck::Rgb>> tints;
    const auto text = ReadText(assets / "Resources" / "Entities" / "TileDatabase.json");
    if (!text) {
        return tints;
    }
    // With exceptions turned off, malformed JSON comes back as a discarded value and leads to an
    // empty map, so tiles are measured untinted.
    const auto json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded() || !json.contains("tilePacks") || !json["tilePacks"].is_array()) {
        return tints;
    }
    for (const auto& pack : json["tilePacks"]) {
        // Each contains comes before the matching lookup because operator[] on a const json
        // requires the key to exist. A malformed pack or tile is skipped alone and the rest still
        // count.
        if (!pack.is_object() || !pack.contains("Name") || !pack["Name"].is_string() ||
            !pack.contains("TilesData") || !pack["TilesData"].is_array()) {
            continue;
        }
        for (const auto& tile : pack["TilesData"]) {
            if (!tile.is_object() || !tile.contains("Id") || !tile["Id"].is_number_integer() ||
                !tile.contains("Color") || !tile["Color"].is_array() || tile["Color"].size() < 3) {
                continue;
            }
            const auto& c = tile["Color"];
            if (!c[0].is_number() || !c[1].is_number() || !c[2].is_number()) {
                continue;
            }
            // The database holds channels as fractions of 1, while Rgb runs to 255: 0.5 becomes
            // 127.5. If a pack and id occur twice the later entry wins, and a fourth component is
            // ignored.
            tints[pack["Name"].get<std::string>()][tile["Id"].get<int>()] =
                ArtCheck::Rgb{c[0].get<double>() * 255, c[1].get<double>() * 255, c[2].get<double>() * 255};
        }
    }
    return tints;
}

// Copies row by row to drop the padding that pitch may include, since Pixels expects tightly
// packed rows. The surface must have four bytes per pixel in RGBA order, as Render returns it.
ArtCheck::Pixels ToPixels(SDL_Surface* surface) {
    ArtCheck::Pixels pixels;
    pixels.width = surface->w;
    pixels.height = surface->h;
    pixels.rgba.resize(static_cast<size_t>(surface->w) * static_cast<size_t>(surface->h) * 4);
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; ++y) {
        const auto* row =
            static_cast<const Uint8*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch;
        std::copy(row, row + surface->w * 4,
                  pixels.rgba.begin() + static_cast<ptrdiff_t>(y) * surface->w * 4);
    }
    SDL_UnlockSurface(surface);
    return pixels;
}

// What the pairwise comparisons need from one tile. The id is stored because skipped tiles make
// the position in the list differ from it.
struct Tile {
    int id = 0;
    ArtCheck::Rgb fill;
    std::vector<bool> silhouette;
};

// Measures one pack's tiles and prints what it found; the number of problems.
int CheckPack(const std::string& pack, const fs::path& folder, const std::map<int, ArtCheck::Rgb>& tints) {
    int problems = 0;
    std::vector<Tile> tiles;
    for (int id = 0; id < 6; ++id) {
        const fs::path file = folder / ("tile" + std::to_string(id) + ".svg");
        // A pack may have fewer than six tiles; a missing one is not counted as a problem.
        if (!fs::exists(file)) {
            continue;
        }
        std::vector<std::string> renderProblems;
        const auto text = ReadText(file);
        // Renders again at MeasureSize instead of reusing the render for the sheet. The messages
        // in renderProblems are dropped, because main has already run the same file through Render
        // and printed them.
        const Surface render = text ? Render(*text, MeasureSize, renderProblems) : nullptr;
        if (!render) {
            continue;  // reported with the file above
        }
        const ArtCheck::Pixels pixels = ToPixels(render.get());
        const auto tint = tints.find(id);
        const auto fill =
            ArtCheck::MainFill(pixels, tint == tints.end() ? ArtCheck::Rgb{255, 255, 255} : tint->second);
        if (!fill) {
            std::printf("FAIL colours %s tile%d: no coloured fill\n", pack.c_str(), id);
            ++problems;
            // A tile without a fill is left out of the list, so its silhouette is not compared
            // either.
            continue;
        }
        // Adding 0.5 before the cast rounds to the nearest value: 127.5 prints as 80 in
        // hexadecimal.
        std::printf("     colours %s tile%d: main fill #%02X%02X%02X\n", pack.c_str(), id,
                    static_cast<int>(fill->r + 0.5), static_cast<int>(fill->g + 0.5),
                    static_cast<int>(fill->b + 0.5));
        tiles.push_back({id, *fill, ArtCheck::Silhouette(pixels)});
    }
    // Pairs each kind of vision with its printed name and its own limit, so that one loop handles
    // all three.
    struct Vision {
        ArtCheck::Vision vision;
        const char* name;
        double least;
    };
    for (const Vision& vision :
         {Vision{ArtCheck::Vision::Full, "full colour", MinDistance},
          Vision{ArtCheck::Vision::Deuteranopia, "deuteranopia", MinDistanceColourBlind},
          Vision{ArtCheck::Vision::Protanopia, "protanopia", MinDistanceColourBlind}}) {
        double smallest = 1e9;
        std::pair<int, int> closest{-1, -1};
        for (size_t i = 0; i < tiles.size(); ++i) {
            for (size_t j = i + 1; j < tiles.size(); ++j) {
                // The simulation is applied to the two average fills, not to the pixels, so the
                // main fill is found only once per tile.
                const double distance =
                    ArtCheck::DeltaE2000(ArtCheck::ToLab(ArtCheck::Simulate(tiles[i].fill, vision.vision)),
                                         ArtCheck::ToLab(ArtCheck::Simulate(tiles[j].fill, vision.vision)));
                // Strictly below, so a distance exactly at the limit passes.
                if (distance < vision.least) {
                    std::printf("FAIL colours %s tile%d and tile%d: distance %.1f under %s, below %.0f\n",
                                pack.c_str(), tiles[i].id, tiles[j].id, distance, vision.name, vision.least);
                    // Counts pairs per vision, not tiles: a single pair can add up to three here
                    // and one more for its silhouettes.
                    ++problems;
                }
                if (distance < smallest) {
                    smallest = distance;
                    closest = {tiles[i].id, tiles[j].id};
                }
            }
        }
        // Still -1 when the pack has fewer than two measured tiles; there is no smallest distance
        // to print then.
        if (closest.first >= 0) {
            std::printf("     colours %s: smallest distance %.1f (tile%d, tile%d) under %s\n", pack.c_str(),
                        smallest, closest.first, closest.second, vision.name);
        }
    }
    double largest = 0;
    std::pair<int, int> alike{-1, -1};
    for (size_t i = 0; i < tiles.size(); ++i) {
        for (size_t j = i + 1; j < tiles.size(); ++j) {
            const double overlap = ArtCheck::Overlap(tiles[i].silhouette, tiles[j].silhouette);
            if (overlap > MaxOverlap) {
                std::printf("FAIL shapes %s tile%d and tile%d: silhouettes overlap by %.2f, above %.2f\n",
                            pack.c_str(), tiles[i].id, tiles[j].id, overlap, MaxOverlap);
                ++problems;
            }
            if (overlap > largest) {
                largest = overlap;
                alike = {tiles[i].id, tiles[j].id};
            }
        }
    }
    // Starting from 0 with a strict comparison, alike is set only if some pair overlaps at all, so
    // this line is left out for fewer than two tiles or for shapes that share no cell.
    if (alike.first >= 0) {
        std::printf("     shapes %s: largest overlap %.2f (tile%d, tile%d)\n", pack.c_str(), largest,
                    alike.first, alike.second);
    }
    return problems;
}

}  // namespace

// Checks each file on its own first, then the packs, and writes the sheet last, so it is written
// even when checks failed. Exit code 2 means unusable arguments, 1 a failed check, no .svg files
// or an unwritable sheet, and 0 that everything passed.
int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: %s ASSETS_DIR SHEET.png [SIZE]\n", argv[0]);
        return 2;
    }
    const fs::path assets = argv[1];
    const fs::path sheetPath = argv[2];
    // atoi gives 0 for text that is not a number, which the range check below then rejects.
    const int size = argc == 4 ? std::atoi(argv[3]) : 96;
    if (size < 8 || size > 1024) {
        std::fprintf(stderr, "size must be between 8 and 1024 pixels\n");
        return 2;
    }
    std::error_code error;
    // The overload with an error code returns false for a missing path instead of throwing.
    if (!fs::is_directory(assets, error)) {
        std::fprintf(stderr, "%s is not a folder\n", assets.string().c_str());
        return 2;
    }

    std::vector<fs::path> svgFiles;
    for (const auto& entry : fs::recursive_directory_iterator(assets, error)) {
        if (entry.is_regular_file() && entry.path().extension() == ".svg") {
            svgFiles.push_back(entry.path());
        }
    }
    // Directory iteration has no guaranteed order; sorting keeps the printed numbers and the
    // places on the sheet the same from run to run.
    std::sort(svgFiles.begin(), svgFiles.end());
    if (svgFiles.empty()) {
        std::fprintf(stderr, "no .svg files below %s\n", assets.string().c_str());
        return 1;
    }

    std::vector<Checked> checked;
    int failures = 0;
    for (const auto& file : svgFiles) {
        Checked result;
        result.name = fs::relative(file, assets).generic_string();
        if (const auto text = ReadText(file)) {
            CheckText(result.name, *text, result.problems);
            result.render = Render(*text, size, result.problems);
        } else {
            result.problems.emplace_back("cannot be read");
        }
        // No problems implies that render is set, because Render adds a message whenever it
        // returns null. The size can therefore be printed without a check.
        if (result.problems.empty()) {
            // The number is the index the file is about to get in checked, starting at 0, and so
            // its cell on the sheet: number 13 is in the second row, second column.
            std::printf("%3zu ok   %s (%dx%d)\n", checked.size(), result.name.c_str(), result.render->w,
                        result.render->h);
        } else {
            ++failures;
            for (const auto& problem : result.problems) {
                std::printf("%3zu FAIL %s: %s\n", checked.size(), result.name.c_str(), problem.c_str());
            }
        }
        // Has to be a move, as the Surface inside cannot be copied; result must not be used after
        // this.
        checked.push_back(std::move(result));
    }

    const auto tints = Tints(assets);
    int packFailures = 0;
    // Without a packs folder the colour and shape checks are skipped and count as passed.
    if (fs::is_directory(assets / "packs", error)) {
        std::vector<fs::path> packs;
        for (const auto& entry : fs::directory_iterator(assets / "packs", error)) {
            if (entry.is_directory()) {
                packs.push_back(entry.path());
            }
        }
        std::sort(packs.begin(), packs.end());
        for (const auto& folder : packs) {
            const std::string pack = folder.filename().string();
            // The folder name must equal the Name in the tile database exactly, including case;
            // otherwise the pack is measured as if its tint were white.
            const auto found = tints.find(pack);
            packFailures += CheckPack(pack, folder,
                                      found == tints.end() ? std::map<int, ArtCheck::Rgb>{} : found->second);
        }
    }

    const Surface sheet = ContactSheet(checked, size);
    if (!sheet || IMG_SavePNG(sheet.get(), sheetPath.string().c_str()) != 0) {
        std::fprintf(stderr, "cannot write the contact sheet %s: %s\n", sheetPath.string().c_str(),
                     IMG_GetError());
        return 1;
    }
    std::printf(
        "%zu files, %d with problems; %d colour or shape problems in the packs; contact sheet in %s (up "
        "to 12 per row, in the order above)\n",
        checked.size(), failures, packFailures, sheetPath.string().c_str());
    // The two counts differ in kind: failures counts files, packFailures single problems. A pack
    // tile that does not render shows up only in the first.
    return failures == 0 && packFailures == 0 ? 0 : 1;
}
