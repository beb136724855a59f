#include "platform/headless/ImageFileSize.h"

#include <cstdlib>
#include <fstream>
#include <string>

namespace Engine {

namespace {

std::optional<PixelSize> ReadPng(std::ifstream& in) {
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof(header));
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (in.gcount() < 24 || !std::equal(signature, signature + 8, header)) {
        return std::nullopt;
    }
    auto big = [&header](int at) {
        return static_cast<int>(
            (static_cast<unsigned>(header[at]) << 24) | (static_cast<unsigned>(header[at + 1]) << 16) |
            (static_cast<unsigned>(header[at + 2]) << 8) | static_cast<unsigned>(header[at + 3]));
    };
    const int width = big(16);
    const int height = big(20);
    if (width <= 0 || height <= 0) {
        return std::nullopt;
    }
    return PixelSize{width, height};
}

// The number in attr="123.4px" inside the <svg ...> start tag, or a negative value.
double Attribute(const std::string& tag, const std::string& name) {
    const std::string key = " " + name + "=\"";
    const size_t at = tag.find(key);
    if (at == std::string::npos) {
        return -1;
    }
    const char* begin = tag.c_str() + at + key.size();
    char* end = nullptr;
    const double value = std::strtod(begin, &end);
    if (end == begin || *end == '%') {
        return -1;
    }
    return value;
}

std::optional<PixelSize> ReadSvg(std::ifstream& in) {
    std::string text(4096, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(in.gcount()));
    const size_t start = text.find("<svg");
    if (start == std::string::npos) {
        return std::nullopt;
    }
    const size_t close = text.find('>', start);
    const std::string tag =
        text.substr(start, close == std::string::npos ? std::string::npos : close - start);
    double width = Attribute(tag, "width");
    double height = Attribute(tag, "height");
    if (width <= 0 || height <= 0) {
        const size_t box = tag.find(" viewBox=\"");
        if (box == std::string::npos) {
            return std::nullopt;
        }
        double values[4] = {};
        const char* at = tag.c_str() + box + 10;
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
    if (width <= 0 || height <= 0 || width > 1e6 || height > 1e6) {
        return std::nullopt;
    }
    return PixelSize{static_cast<int>(width + 0.5), static_cast<int>(height + 0.5)};
}

}  // namespace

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
