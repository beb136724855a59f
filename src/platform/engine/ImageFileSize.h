#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/engine/MathTypes.h"

namespace Engine {

// The pixel size stored in a PNG header or in an SVG's width/height (or viewBox) attributes; nothing
// for other or unreadable files.
std::optional<PixelSize> ReadImageFileSize(const std::filesystem::path& file);

// The size an SVG text gives itself (width/height, else viewBox), read from its root element without
// drawing it; nothing when the text says no size.
std::optional<PixelSize> ReadSvgSize(std::string_view svg);

}  // namespace Engine
