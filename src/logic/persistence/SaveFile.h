#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "logic/persistence/SaveRecordFields.h"
#include "platform/services/Events.h"
#include "platform/services/Json.h"
#include "platform/services/TaskRunner.h"

// The file side of the saved records: reading a save file's object and writing a record atomically.
class SaveFile {
public:
    // Save files are small; a larger one is not read (and is moved aside).
    static constexpr std::uintmax_t MaxBytes = 1024 * 1024;

    // The JSON object stored in `file`. Nothing when there is no file (the plain line "No save data
    // to load": a first start), or when it cannot be read or holds no JSON object (a warning). A damaged
    // or oversized file, or a directory or other non-file at the path, is renamed to "<file>.damaged"
    // (never replacing anything there), so the next save cannot lose it and can be written.
    static std::optional<Platform::Json::Value> LoadObject(const std::filesystem::path& file,
                                                           std::string_view typeName);

    // Renames `file` aside as MoveAside of the file store does, with a log line naming `what` moved.
    static void MoveAside(const std::filesystem::path& file, std::string_view what);
    // Copies a save file's text to "<file>.damaged" next to it, so a maintainer can still look at it
    // (for a file whose record is still used: its values held in memory are saved over it later).
    static void KeepDamagedCopy(const std::filesystem::path& file, std::string_view text);
    // The same, reading the text from the file.
    static void KeepDamagedCopy(const std::filesystem::path& file);

    // Replaces `file` with the record; an error line with the reason and SaveFailed when that fails.
    // While another running copy holds the data directory (Platform::DataDirectoryLock) nothing is
    // written, here or by KeepDamagedCopy, and a plain line says so. With a writer set (WriteOn) the
    // record's text is made here and written on the writer's worker; true then means it was queued.
    static bool Write(const std::filesystem::path& file, std::string_view typeName,
                      const SaveRecordFields& fields);

    // Where saves are written: nullptr (the default: headless runs, tests, and the browser build, which
    // has no threads) writes each at once on the calling thread. A runner writes them one after another on
    // its worker, in the order they were made, so a frame never waits for the disk; Saved, the error line and
    // SaveFailed follow on the main thread when the runner delivers the job.
    static void WriteOn(Platform::TaskRunner* runner);
    // Waits until every save made so far is written and reported (before the process ends).
    static void FinishPending();

    // Raised after every successful save with the file written (the launcher reports saves).
    static inline SimpleEvent<std::filesystem::path> Saved;
    // Raised with the record's type name after every save that failed (the player is told).
    static inline SimpleEvent<std::string> SaveFailed;
};
