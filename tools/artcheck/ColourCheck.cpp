/*
 * Works on plain values with no shared state, so the functions can be called in any order. ToLab,
 * DeltaE2000 and Simulate fit together because Simulate takes and returns gamma-encoded colours:
 * its result goes straight into ToLab, and two Lab values go into DeltaE2000. MainFill also uses
 * ToLab, to tell coloured pixels from grey ones, and hands back an average in the same 0..255
 * range. Silhouette gives masks of one fixed length, which Overlap compares cell by cell.
 */
#include "ColourCheck.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace ArtCheck {

namespace {

constexpr double Pi = 3.14159265358979323846;

double ToLinear(double channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The clamp is needed because the matrices in Simulate can leave 0..1: pure blue seen with
// deuteranopia gives a linear red of -0.228, which becomes 0 here.
double ToGamma(double linear) {
    const double c = std::clamp(linear, 0.0, 1.0);
    return 255.0 * (c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055);
}

double Degrees(double radians) {
    return radians * 180.0 / Pi;
}

double Radians(double degrees) {
    return degrees * Pi / 180.0;
}

}  // namespace

Lab ToLab(Rgb colour) {
    const double r = ToLinear(colour.r);
    const double g = ToLinear(colour.g);
    const double b = ToLinear(colour.b);
    // sRGB primaries, D65 white.
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
    // The cube root is too steep near black, so small values take a straight line; the two meet at
    // 216/24389, where both give 24/116.
    const auto f = [](double t) {
        return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16) / 116;
    };
    // Each matrix row sums to its white divisor, so white gives f = 1 three times: L = 100 and a
    // and b about 0. Greys likewise end up with almost no a or b.
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double DeltaE2000(Lab p, Lab q) {
    const double c1 = std::hypot(p.a, p.b);
    const double c2 = std::hypot(q.a, q.b);
    const double cMean7 = std::pow((c1 + c2) / 2, 7);
    // Stretches the a axis for dull colours: g is 0.5 at zero chroma and falls towards 0 as the
    // mean chroma rises well past 25.
    const double g = 0.5 * (1 - std::sqrt(cMean7 / (cMean7 + std::pow(25.0, 7))));
    const double a1 = (1 + g) * p.a;
    const double a2 = (1 + g) * q.a;
    const double c1p = std::hypot(a1, p.b);
    const double c2p = std::hypot(a2, q.b);
    const auto hue = [](double b, double a) {
        const double h = Degrees(std::atan2(b, a));
        return h < 0 ? h + 360 : h;
    };
    const double h1 = hue(p.b, a1);
    const double h2 = hue(q.b, a2);
    const double dL = q.L - p.L;
    const double dC = c2p - c1p;
    double dh = 0;
    if (c1p * c2p != 0) {
        dh = h2 - h1;
        // Takes the short way round the hue circle: from 350 to 10 degrees the raw difference is
        // -340, which becomes 20.
        dh = dh > 180 ? dh - 360 : (dh < -180 ? dh + 360 : dh);
    }
    const double dH = 2 * std::sqrt(c1p * c2p) * std::sin(Radians(dh / 2));
    const double lMean = (p.L + q.L) / 2;
    const double cMean = (c1p + c2p) / 2;
    // A colour without chroma has hue 0 here, so the plain sum is the hue of the other colour.
    // Halving it would be wrong in that case.
    double hMean = h1 + h2;
    if (c1p * c2p != 0) {
        if (std::abs(h1 - h2) <= 180) {
            hMean = (h1 + h2) / 2;
        } else {
            // The hues lie on both sides of 0, so the mean must too: 350 and 20 give (370 - 360) /
            // 2 = 5, not 185.
            hMean = h1 + h2 < 360 ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2;
        }
    }
    const double t = 1 - 0.17 * std::cos(Radians(hMean - 30)) + 0.24 * std::cos(Radians(2 * hMean)) +
                     0.32 * std::cos(Radians(3 * hMean + 6)) - 0.20 * std::cos(Radians(4 * hMean - 63));
    // A bell curve around hue 275 that makes the rotation term rt matter for blues and fade out
    // elsewhere.
    const double dTheta = 30 * std::exp(-std::pow((hMean - 275) / 25, 2));
    const double cMeanP7 = std::pow(cMean, 7);
    const double rc = 2 * std::sqrt(cMeanP7 / (cMeanP7 + std::pow(25.0, 7)));
    const double sl = 1 + 0.015 * std::pow(lMean - 50, 2) / std::sqrt(20 + std::pow(lMean - 50, 2));
    const double sc = 1 + 0.045 * cMean;
    const double sh = 1 + 0.015 * cMean * t;
    const double rt = -std::sin(Radians(2 * dTheta)) * rc;
    return std::sqrt(std::pow(dL / sl, 2) + std::pow(dC / sc, 2) + std::pow(dH / sh, 2) +
                     rt * (dC / sc) * (dH / sh));
}

Rgb Simulate(Rgb colour, Vision vision) {
    // Machado, Oliveira and Fernandes (2009), severity 1.
    static constexpr std::array<std::array<double, 3>, 3> Deuteranopia{
        {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};
    static constexpr std::array<std::array<double, 3>, 3> Protanopia{
        {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};
    if (vision == Vision::Full) {
        return colour;
    }
    // Whatever is neither Full nor Deuteranopia gets the protanopia matrix, so a new Vision value
    // needs its own case.
    const auto& m = vision == Vision::Deuteranopia ? Deuteranopia : Protanopia;
    const std::array<double, 3> linear{ToLinear(colour.r), ToLinear(colour.g), ToLinear(colour.b)};
    std::array<double, 3> out{};
    for (size_t i = 0; i < 3; ++i) {
        out[i] = m[i][0] * linear[0] + m[i][1] * linear[1] + m[i][2] * linear[2];
    }
    return {ToGamma(out[0]), ToGamma(out[1]), ToGamma(out[2])};
}

std::optional<Rgb> MainFill(const Pixels& image, Rgb tint) {
    struct Bin {
        long count = 0;
        double r = 0, g = 0, b = 0;
    };
    std::map<int, Bin> bins;
    const size_t pixels = static_cast<size_t>(image.width) * static_cast<size_t>(image.height);
    // The second condition stops at the last complete pixel when the buffer is shorter than width
    // and height promise.
    for (size_t i = 0; i < pixels && i * 4 + 3 < image.rgba.size(); ++i) {
        const std::uint8_t* p = &image.rgba[i * 4];
        if (p[3] < 240) {
            continue;  // edges and shadows are mixed with whatever lies behind
        }
        // Tinted before the grey test, so white art under a coloured tint counts as coloured.
        const Rgb colour{p[0] * tint.r / 255.0, p[1] * tint.g / 255.0, p[2] * tint.b / 255.0};
        const Lab lab = ToLab(colour);
        if (std::hypot(lab.a, lab.b) < 15) {
            continue;  // greys, whites and blacks carry no colour of their own
        }
        // Steps of 12 give 0..21 per channel up to 255, so two decimal digits each keep the keys
        // apart: (200, 100, 30) becomes 16, 8, 2 and the key 160802.
        const int key = (static_cast<int>(colour.r) / 12) * 10000 + (static_cast<int>(colour.g) / 12) * 100 +
                        static_cast<int>(colour.b) / 12;
        Bin& bin = bins[key];
        ++bin.count;
        bin.r += colour.r;
        bin.g += colour.g;
        bin.b += colour.b;
    }
    const Bin* best = nullptr;
    for (const auto& [key, bin] : bins) {
        // The map is sorted by key and the comparison strict, so on a tie the lowest key wins and
        // the result is repeatable.
        if (!best || bin.count > best->count) {
            best = &bin;
        }
    }
    if (!best) {
        return std::nullopt;
    }
    const double n = static_cast<double>(best->count);
    return Rgb{best->r / n, best->g / n, best->b / n};
}

std::vector<bool> Silhouette(const Pixels& image) {
    // The opaque part, cut to its bounding box and scaled to a square, so that only the shape counts.
    int left = image.width, right = -1, top = image.height, bottom = -1;
    const auto opaque = [&image](int x, int y) {
        const size_t at =
            (static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4;
        return at + 3 < image.rgba.size() && image.rgba[at + 3] >= 128;
    };
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (opaque(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    std::vector<bool> mask(static_cast<size_t>(SilhouetteSize * SilhouetteSize), false);
    // Only true when no pixel was opaque and the starting values still stand; the mask then stays
    // all false.
    if (right < left) {
        return mask;
    }
    const double width = right - left + 1;
    const double height = bottom - top + 1;
    for (int y = 0; y < SilhouetteSize; ++y) {
        for (int x = 0; x < SilhouetteSize; ++x) {
            // Samples at cell centres: with a width of 128, x = 0 reads column 1 and x = 63 column
            // 127, so the index stays inside the box. Width and height scale separately, so
            // proportions are lost.
            const int sx = left + static_cast<int>((x + 0.5) * width / SilhouetteSize);
            const int sy = top + static_cast<int>((y + 0.5) * height / SilhouetteSize);
            mask[static_cast<size_t>(y * SilhouetteSize + x)] = opaque(sx, sy);
        }
    }
    return mask;
}

double Overlap(const std::vector<bool>& a, const std::vector<bool>& b) {
    long both = 0;
    long either = 0;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        both += a[i] && b[i] ? 1 : 0;
        either += a[i] || b[i] ? 1 : 0;
    }
    // Avoids 0 / 0 when neither mask has a set cell.
    return either == 0 ? 1.0 : static_cast<double>(both) / static_cast<double>(either);
}

}  // namespace ArtCheck
