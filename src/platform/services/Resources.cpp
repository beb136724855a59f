/*
 * Finds the assets folder and loads text and JSON from its Resources subfolder. The root is
 * searched for once, on first use, and kept until SetAssetsRoot replaces it. LoadText looks in the
 * in-memory overrides, then checks the path, then tries the files; LoadJson builds on it and is
 * the one that logs failures. The root and the overrides are process-wide state that later loads
 * see at once.
 */
#include "platform/services/Resources.h"

#include <cstdlib>
#include <map>
#include <system_error>

#include "platform/services/FileStore.h"
#include "platform/services/Log.h"

#if defined(__linux__)
#include <unistd.h>
#endif

namespace Platform {

namespace {

std::filesystem::path& CurrentRoot() {
    // The search runs only the first time, so a later change to the environment variable has no
    // effect. SetAssetsRoot also comes through here, so it may trigger the search before
    // overwriting its result.
    static std::filesystem::path root = Resources::FindAssetsRoot();
    return root;
}

std::map<std::string, std::string, std::less<>>& Overrides() {
    // The transparent comparator std::less<> lets LoadText look up a string_view without building
    // a string.
    static std::map<std::string, std::string, std::less<>> overrides;
    return overrides;
}

std::filesystem::path ExecutableDirectory() {
#if defined(__linux__)
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        return exe.parent_path();
    }
#endif
    return {};
}

// True when the folder holds a Resources subfolder, which is how an assets folder is told from an
// unrelated one. The error_code overload makes an unreadable path count as false instead of
// throwing.
bool IsDirectory(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_directory(path / "Resources", ec);
}

// Resource paths are names chosen by the game; keep them inside the assets folder all the same.
bool IsSafeResourcePath(std::string_view path) {
    // A leading slash must be refused because joining an absolute path with operator/ would
    // discard the root.
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) {
        return false;
    }
    // Compared part by part, so "a/../b" is refused while a name such as "a..b" passes.
    for (const auto& part : std::filesystem::path(path)) {
        if (part == "..") {
            return false;
        }
    }
    return true;
}

}  // namespace

std::filesystem::path Resources::FindAssetsRoot() {
    // A set variable wins without a check that the folder exists; an empty one counts as unset.
    if (const char* env = std::getenv("TUMBLETAP_ASSETS"); env && *env) {
        return env;
    }
#ifdef __EMSCRIPTEN__
    // The browser build's assets are packed into its file system at /assets before main() runs.
    if (IsDirectory("/assets")) {
        return "/assets";
    }
#endif
    const auto exeDir = ExecutableDirectory();
    if (!exeDir.empty()) {
        // For an executable in /usr/bin the second candidate is
        // /usr/bin/../share/tumbletap/assets, returned normalized as /usr/share/tumbletap/assets.
        for (const auto& candidate : {exeDir / "assets", exeDir / ".." / "share" / "tumbletap" / "assets"}) {
            if (IsDirectory(candidate)) {
                return candidate.lexically_normal();
            }
        }
    }
#ifdef TUMBLETAP_SOURCE_ASSETS
    return TUMBLETAP_SOURCE_ASSETS;
#else
    return "assets";
#endif
}

const std::filesystem::path& Resources::AssetsRoot() {
    return CurrentRoot();
}

void Resources::SetAssetsRoot(const std::filesystem::path& root) {
    CurrentRoot() = root;
}

std::filesystem::path Resources::AssetPath(std::string_view relative) {
    return CurrentRoot() / relative;
}

std::optional<std::string> Resources::LoadText(std::string_view resourcePath, std::string* error) {
    // Overrides are matched before the path check, so their names need not be valid file paths.
    if (auto it = Overrides().find(resourcePath); it != Overrides().end()) {
        return it->second;
    }
    if (!IsSafeResourcePath(resourcePath)) {
        if (error) {
            *error = "invalid resource path " + std::string(resourcePath);
        }
        return std::nullopt;
    }
    const auto base = CurrentRoot() / "Resources" / resourcePath;
    for (const char* extension : {".json", ".txt"}) {
        auto file = base;
        // Appends rather than replaces an extension, so "a.b" becomes "a.b.json". The first file
        // that exists decides the result: if reading the .json fails, the .txt is not tried.
        file += extension;
        if (FileStore::Exists(file)) {
            return FileStore::ReadAll(file, error);
        }
    }
    if (error) {
        *error = "no resource " + std::string(resourcePath) + " in " + (CurrentRoot() / "Resources").string();
    }
    return std::nullopt;
}

std::optional<Json::Value> Resources::LoadJson(std::string_view resourcePath) {
    std::string error;
    auto text = LoadText(resourcePath, &error);
    if (!text) {
        Log::Error("Resource not loaded: " + error);
        return std::nullopt;
    }
    auto value = Json::Parse(*text, &error);
    if (!value) {
        Log::Error("Resource " + std::string(resourcePath) + " is not valid JSON: " + error);
    }
    return value;
}

void Resources::SetOverride(std::string_view resourcePath, std::string text) {
    Overrides()[std::string(resourcePath)] = std::move(text);
}

void Resources::ClearOverrides() {
    Overrides().clear();
}

}  // namespace Platform
