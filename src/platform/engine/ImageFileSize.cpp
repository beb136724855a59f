/*
 * Finds an image's pixel size from the first bytes of its file, without decoding the picture.
 * ReadImageFileSize picks a reader by the file's extension: the PNG reader takes two fixed header
 * fields, while the SVG reader loads a bounded start of the file and hands it to ReadSvgSize,
 * which also serves text already in memory. A failure on the way gives an empty optional instead
 * of a size.
 */
#include "platform/engine/ImageFileSize.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>

namespace Engine {

namespace {

std::optional<PixelSize> ReadPng(std::ifstream& in) {
    // Room for the 8-byte signature, the first chunk's length and type, and the 4-byte width and
    // height at offsets 16 and 20.
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof(header));
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (in.gcount() < 24 || !std::equal(signature, signature + 8, header)) {
        return std::nullopt;
    }
    // PNG stores its integers high byte first: 00 00 01 2C gives 1 * 256 + 44 = 300. The bytes are
    // widened to unsigned before the shift, so a high byte of 0x80 or more does not overflow an
    // int.
    auto big = [&header](int at) {
        return static_cast<int>(
            (static_cast<unsigned>(header[at]) << 24) | (static_cast<unsigned>(header[at + 1]) << 16) |
            (static_cast<unsigned>(header[at + 2]) << 8) | static_cast<unsigned>(header[at + 3]));
    };
    const int width = big(16);
    const int height = big(20);
    // A stored value of 2^31 or more comes out negative and is refused here along with zero.
    if (width <= 0 || height <= 0) {
        return std::nullopt;
    }
    return PixelSize{width, height};
}

// The root element comes first in every SVG we read; a long comment before it is not expected.
constexpr size_t SvgHeaderBytes = 4096;

// Both marks are negative, as no usable size is. Absent lets ReadSvgSize fall back to the viewBox;
// Unusable makes it give up.
constexpr double Absent = -1;
constexpr double Unusable = -2;

// Where the value of attr="..." (or attr='...') inside the <svg ...> start tag begins, with its
// quote; npos when the tag has no such attribute.
size_t ValueOf(const std::string& tag, const std::string& name, char& quote) {
    for (const char mark : {'"', '\''}) {
        const std::string key = name + "=" + mark;
        for (size_t at = tag.find(key); at != std::string::npos; at = tag.find(key, at + 1)) {
            // White space must come before the name, so a search for width passes over
            // stroke-width= and goes on.
            if (at > 0 && std::isspace(static_cast<unsigned char>(tag[at - 1])) != 0) {
                quote = mark;
                return at + key.size();
            }
        }
    }
    return std::string::npos;
}

// The number in attr="123.4" or attr="123.4px"; Absent, or Unusable for another unit (a renderer
// would convert it, so its pixel size is not the number).
double Attribute(const std::string& tag, const std::string& name) {
    char quote = '"';
    const size_t at = ValueOf(tag, name, quote);
    if (at == std::string::npos) {
        return Absent;
    }
    const char* begin = tag.c_str() + at;
    char* end = nullptr;
    const double value = std::strtod(begin, &end);
    // The closing quote must follow the number or its px: "10mm", "50%" and an empty value are all
    // Unusable.
    if (end == begin || !(end[0] == quote || (end[0] == 'p' && end[1] == 'x' && end[2] == quote))) {
        return Unusable;
    }
    return value;
}

std::optional<PixelSize> ReadSvg(std::ifstream& in) {
    std::string text(SvgHeaderBytes, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A short file fills only part of the buffer; the zero bytes behind it are cut off.
    text.resize(static_cast<size_t>(in.gcount()));
    return ReadSvgSize(text);
}

}  // namespace

std::optional<PixelSize> ReadSvgSize(std::string_view svg) {
    const std::string text(svg.substr(0, SvgHeaderBytes));
    const size_t start = text.find("<svg");
    if (start == std::string::npos) {
        return std::nullopt;
    }
    // When the tag does not close within the bytes kept, what there is of it is searched.
    const size_t close = text.find('>', start);
    const std::string tag =
        text.substr(start, close == std::string::npos ? std::string::npos : close - start);
    double width = Attribute(tag, "width");
    double height = Attribute(tag, "height");
    if (width == Unusable || height == Unusable) {
        return std::nullopt;
    }
    // Absent is negative too, so one missing side is enough to take both from the viewBox.
    if (width <= 0 || height <= 0) {
        char quote = '"';
        const size_t box = ValueOf(tag, "viewBox", quote);
        if (box == std::string::npos) {
            return std::nullopt;
        }
        double values[4] = {};
        const char* at = tag.c_str() + box;
        // The four numbers are the left edge, top edge, width and height: "0 0 24 16" gives 24 by
        // 16. Fewer than four give no size.
        for (double& value : values) {
            char* end = nullptr;
            value = std::strtod(at, &end);
            if (end == at) {
                return std::nullopt;
            }
            at = end;
            while (*at == ',' || *at == ' ') {
                ++at;
            }
        }
        width = values[2];
        height = values[3];
    }
    // The upper bound also keeps the conversion to int below within range.
    if (width <= 0 || height <= 0 || width > 1e6 || height > 1e6) {
        return std::nullopt;
    }
    // Whole pixels rounded up, as the rasteriser sizes its image.
    return PixelSize{static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height))};
}

std::optional<PixelSize> ReadImageFileSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    const std::string extension = file.extension().string();
    if (extension == ".png" || extension == ".PNG") {
        return ReadPng(in);
    }
    if (extension == ".svg" || extension == ".SVG") {
        return ReadSvg(in);
    }
    return std::nullopt;
}

}  // namespace Engine
