#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/services/Events.h"

namespace Platform {

// Whole-file reads, atomic whole-file replaces and line appends, rooted at the persistent data
// directory. Every file the game writes goes through here, on the main thread.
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
    // Appends `line` and a line break, flushed to disk. When the file does not end with a line break
    // (an earlier append cut short by a crash), a line break goes first so the new line stays whole.
    // Creates the file and its directory when missing.
    static bool AppendLine(const std::filesystem::path& file, std::string_view line,
                           std::string* error = nullptr);
    // Whether AppendLine could write `file`: an existing file opens for appending, or a missing one
    // could be created in its directory (created when missing). Writes nothing; safe on any thread.
    static bool CanAppend(const std::filesystem::path& file);

    // Raised after every completed write (WriteAtomic, AppendLine) with the file's path, on the
    // writing thread (the main thread). A backend whose files live in memory persists them here.
    static inline SimpleEvent<std::filesystem::path> FileWritten;
};

}  // namespace Platform
