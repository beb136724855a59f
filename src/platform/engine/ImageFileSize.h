#pragma once

#include <filesystem>
#include <optional>

#include "platform/engine/MathTypes.h"

namespace Engine {

// The pixel size stored in a PNG header or in an SVG's width/height (or viewBox) attributes; nothing
// for other or unreadable files.
std::optional<PixelSize> ReadImageFileSize(const std::filesystem::path& file);

}  // namespace Engine
