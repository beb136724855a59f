#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

// Whole-file reads and atomic whole-file replaces, rooted at the persistent data directory.
class FileStore {
public:
    // $TUMBLETAP_DATA_DIR, else $XDG_DATA_HOME/tumbletap, else ~/.local/share/tumbletap.
    static std::filesystem::path DefaultDataDirectory();

    // The directory saves go to; the default one until set (--data-dir, tests).
    static const std::filesystem::path& DataDirectory();
    static void SetDataDirectory(const std::filesystem::path& directory);
    static std::filesystem::path InDataDirectory(std::string_view fileName);

    static bool Exists(const std::filesystem::path& file);
    // The whole file, or nothing when it cannot be read (`error` says why).
    static std::optional<std::string> ReadAll(const std::filesystem::path& file,
                                              std::string* error = nullptr);
    // Replaces the file so that an interrupted write leaves either the old or the new contents:
    // the text goes to a temporary file in the same directory, is flushed to disk, then renamed over
    // the old file, and the directory is synced. Creates the directory when missing.
    static bool WriteAtomic(const std::filesystem::path& file, std::string_view text,
                            std::string* error = nullptr);
};

}  // namespace Platform
