#pragma once

#include <cstdint>

// The scenes' build indices.
enum class SceneIndex : std::int32_t { Loading = 0, MainMenu = 1, Game = 2 };
