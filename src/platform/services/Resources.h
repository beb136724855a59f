#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/services/Json.h"

namespace Platform {

// Text and JSON assets by resource path: "Entities/GameRules" is assets/Resources/Entities/GameRules.json.
// The assets folder is $TUMBLETAP_ASSETS, else `assets` next to the executable, else the installed
// share/tumbletap/assets, else the source tree's assets (development builds).
class Resources {
public:
    static std::filesystem::path FindAssetsRoot();
    static const std::filesystem::path& AssetsRoot();
    static void SetAssetsRoot(const std::filesystem::path& root);
    // A file below the assets folder (sprites, sounds, fonts).
    static std::filesystem::path AssetPath(std::string_view relative);

    // The text of a resource (.json, then .txt), or nothing, with a reason in `error`.
    static std::optional<std::string> LoadText(std::string_view resourcePath, std::string* error = nullptr);
    // A resource parsed as JSON; logs an error line and returns nothing when missing or invalid.
    static std::optional<Json::Value> LoadJson(std::string_view resourcePath);

    // In-memory resources that take precedence over files (tests, tools).
    static void SetOverride(std::string_view resourcePath, std::string text);
    static void ClearOverrides();
};

}  // namespace Platform
