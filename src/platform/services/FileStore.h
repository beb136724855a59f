#pragma once

#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "platform/services/Events.h"

namespace Platform {

// Whole-file reads, atomic whole-file replaces and line appends, rooted at the persistent data
// directory. Every file the game writes goes through here: on the main thread, or for saves on the
// task runner's worker (see SaveFile). Files are opened without blocking and must be regular files,
// so a named pipe or a device put where a file should be is an error, not a hang.
class FileStore {
public:
    // What is at a path (symbolic links followed).
    enum class Entry { Missing, File, Directory, Other };
    // Why ReadAll gave nothing.
    enum class ReadFailure { None, Missing, NotAFile, TooLarge, Unreadable };
    static constexpr std::uintmax_t NoLimit = std::numeric_limits<std::uintmax_t>::max();

    // $TUMBLETAP_DATA_DIR, else $XDG_DATA_HOME/tumbletap, else ~/.local/share/tumbletap.
    static std::filesystem::path DefaultDataDirectory();

    // The directory saves go to; the default one until set (--data-dir, tests).
    static const std::filesystem::path& DataDirectory();
    static void SetDataDirectory(const std::filesystem::path& directory);
    static std::filesystem::path InDataDirectory(std::string_view fileName);

    static bool Exists(const std::filesystem::path& file);
    static Entry Lookup(const std::filesystem::path& file);
    // "a directory", "a named pipe", ...: what a non-regular entry is, for log lines.
    static std::string DescribeEntry(const std::filesystem::path& file);
    // The whole file, or nothing when it cannot be read (`error` says why, `failure` in short): when
    // it is missing, not a regular file, or larger than `maxBytes`.
    static std::optional<std::string> ReadAll(const std::filesystem::path& file, std::string* error = nullptr,
                                              std::uintmax_t maxBytes = NoLimit,
                                              ReadFailure* failure = nullptr);
    // Renames `file` to "<file><suffix>" in its directory, or "<file><suffix>-2", -3, ... when that
    // name is taken: nothing already there is replaced. The new path, or nothing (`error` says why).
    static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file,
                                                          std::string_view suffix,
                                                          std::string* error = nullptr);
    // Replaces the file so that an interrupted write leaves either the old or the new contents:
    // the text goes to a temporary file in the same directory, is flushed to disk, then renamed over
    // the old file, and the directory is synced. Creates the directory when missing.
    static bool WriteAtomic(const std::filesystem::path& file, std::string_view text,
                            std::string* error = nullptr);
    // Appends `line` and a line break, flushed to disk. When the file does not end with a line break
    // (an earlier append cut short by a crash), a line break goes first so the new line stays whole.
    // Creates the file (readable by its owner only) and its directory when missing.
    static bool AppendLine(const std::filesystem::path& file, std::string_view line,
                           std::string* error = nullptr);
    // Whether AppendLine could write `file`: an existing file opens for appending, or a missing one
    // could be created in its directory (created when missing). Writes nothing; safe on any thread.
    static bool CanAppend(const std::filesystem::path& file);

    // A file-size limit (RLIMIT_FSIZE) ends a process that writes past it with SIGXFSZ; ignored, the
    // write fails with EFBIG and is reported like any failed write. Called first thing by programs
    // that save.
    static void IgnoreFileSizeSignal();

    // Raised after every completed write (WriteAtomic, AppendLine, MoveAside) with the file's path, on the
    // writing thread (the main thread; a save's write on the desktop runs on the task runner's
    // worker). The browser's backend, whose writes all run on the main thread, persists them here.
    static inline SimpleEvent<std::filesystem::path> FileWritten;
};

}  // namespace Platform
