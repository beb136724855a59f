#pragma once

// Colour and shape measures for the tile art: the main fill of a rendered sprite, CIEDE2000
// distances at full colour and under simulated colour blindness, and how much two silhouettes overlap.

#include <cstdint>
#include <optional>
#include <vector>

namespace ArtCheck {

struct Rgb {
    double r = 0, g = 0, b = 0;  // 0..255, gamma-encoded sRGB
};

struct Lab {
    double L = 0, a = 0, b = 0;
};

enum class Vision { Full, Deuteranopia, Protanopia };

// An RGBA32 image, rows top to bottom.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

Lab ToLab(Rgb colour);
// CIEDE2000 colour difference.
double DeltaE2000(Lab a, Lab b);
// The colour as seen with the given vision (dichromacy at full severity, simulated in linear RGB).
Rgb Simulate(Rgb colour, Vision vision);

// The colour most of a sprite is painted in: among its opaque, coloured pixels (each multiplied by
// tint), the mean of the most common colour after coarse quantisation. Greys, whites and blacks
// (outline ink, shine) are left out; empty when nothing coloured is left.
std::optional<Rgb> MainFill(const Pixels& image, Rgb tint = {255, 255, 255});

// The sprite's silhouette: where it is at least half opaque, cut to its bounding box and scaled to a
// square of SilhouetteSize pixels, so that two drawings of one shape at different sizes compare equal.
constexpr int SilhouetteSize = 64;
std::vector<bool> Silhouette(const Pixels& image);
// Intersection over union of two silhouettes of the same size (1 for two empty ones).
double Overlap(const std::vector<bool>& a, const std::vector<bool>& b);

}  // namespace ArtCheck
