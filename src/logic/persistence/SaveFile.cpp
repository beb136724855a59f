/*
 * Loads a save file as a JSON object, sets unusable ones aside, and writes records either at once
 * or through a task runner. Each write, move and copy first asks the data directory lock, so a
 * second running copy leaves the files alone. Both ways of writing end in Report, which raises
 * Saved or SaveFailed. The writer and the id of the last save are shared without a lock, so Write,
 * WriteOn and FinishPending belong on one thread.
 */
#include "logic/persistence/SaveFile.h"

#include <string>

#include "platform/services/DataDirectoryLock.h"
#include "platform/services/FileStore.h"
#include "platform/services/Log.h"
#include "platform/services/TextFormat.h"

namespace {

// Another running copy owns the data directory: it alone writes there.
bool HeldByAnotherCopy(const std::filesystem::path& file) {
    if (Platform::DataDirectoryLock::MayWrite()) {
        return false;
    }
    // In the Lost state no line is logged here: Write reports that case as a failed save, while
    // MoveAside and KeepDamagedCopy stop silently.
    if (Platform::DataDirectoryLock::Current() != Platform::DataDirectoryLock::State::Lost) {
        Log::Info(Platform::Format("{0} not written: another copy of the game is running with this data",
                                   file.filename().string()));
    }
    return true;
}

}  // namespace

std::optional<Platform::Json::Value> SaveFile::LoadObject(const std::filesystem::path& file,
                                                          std::string_view typeName) {
    const std::string name(typeName);
    switch (Platform::FileStore::Lookup(file)) {
        case Platform::FileStore::Entry::Missing:
            Log::Info("No save data to load");  // a first start, not a fault
            return std::nullopt;
        case Platform::FileStore::Entry::Directory:
        case Platform::FileStore::Entry::Other:
            // Nothing a save could replace: saves would fail for good while it stays there.
            Log::Warning(
                Platform::Format("Save file {0} at {1} is {2}, not a file; the starting values are used",
                                 name, file.string(), Platform::FileStore::DescribeEntry(file)));
            MoveAside(file, "It");
            return std::nullopt;
        case Platform::FileStore::Entry::File:
            break;
    }
    std::string error;
    Platform::FileStore::ReadFailure failure = Platform::FileStore::ReadFailure::None;
    auto text = Platform::FileStore::ReadAll(file, &error, MaxBytes, &failure);
    if (!text) {
        // Only a file over MaxBytes is moved aside here; after another read failure it stays in
        // place and the caller just gets nothing.
        if (failure == Platform::FileStore::ReadFailure::TooLarge) {
            Log::Warning(Platform::Format("Save file {0} is too large ({1}); the starting values are used",
                                          name, error));
            MoveAside(file, "The oversized save file");
        } else {
            Log::Warning(Platform::Format("Save file {0} cannot be read ({1}); the starting values are used",
                                          name, error));
        }
        return std::nullopt;
    }
    auto json = Platform::Json::Parse(*text, &error);
    if (!json || !json->is_object()) {
        // Valid JSON of another kind, such as [1, 2], parses without an error text, so it needs a
        // reason of its own.
        const std::string reason = json ? "it holds no JSON object" : "not JSON: " + error;
        MoveAside(file, "The damaged save file");
        Log::Warning(
            Platform::Format("Save file {0} is damaged ({1}); the starting values are used", name, reason));
        return std::nullopt;
    }
    return json;
}

void SaveFile::MoveAside(const std::filesystem::path& file, std::string_view what) {
    // This name serves only the lock check's log line; the store returns the real target as moved.
    std::filesystem::path aside = file;
    aside += ".damaged";
    if (HeldByAnotherCopy(aside)) {
        return;
    }
    std::string error;
    if (auto moved = Platform::FileStore::MoveAside(file, ".damaged", &error)) {
        Log::Warning(Platform::Format("{0} is moved aside to {1}, so saves work again", std::string(what),
                                      moved->string()));
    } else {
        Log::Warning(
            Platform::Format("{0} could not be moved aside ({1}); saves to {2} fail until it is moved",
                             std::string(what), error, file.string()));
    }
}

void SaveFile::KeepDamagedCopy(const std::filesystem::path& file, std::string_view text) {
    std::filesystem::path copy = file;
    copy += ".damaged";
    if (HeldByAnotherCopy(copy)) {
        return;
    }
    std::string error;
    if (Platform::FileStore::WriteAtomic(copy, text, &error)) {
        Log::Warning("A copy of the damaged save file is kept as " + copy.string());
    } else {
        Log::Warning("The damaged save file could not be copied aside: " + error);
    }
}

// The read has the same size limit as loading; the other overload does the lock check and the
// write.
void SaveFile::KeepDamagedCopy(const std::filesystem::path& file) {
    std::string error;
    if (auto text = Platform::FileStore::ReadAll(file, &error, MaxBytes)) {
        KeepDamagedCopy(file, *text);
    } else {
        Log::Warning("The damaged save file could not be copied aside: " + error);
    }
}

namespace {

// Null means each save is written at once. The runner is not owned: it must stay alive until
// WriteOn sets another or nullptr.
Platform::TaskRunner* writer = nullptr;
// The newest queued save, or 0 when there is none to wait for.
Platform::TaskRunner::TaskId lastSave = 0;

struct WriteOutcome {
    bool Ok = false;
    std::string Error;
};

// Main thread.
void Report(const std::filesystem::path& file, const std::string& typeName, const WriteOutcome& outcome) {
    if (!outcome.Ok) {
        Log::Error(Platform::Format("Saving {0} failed: {1}", typeName, outcome.Error));
        SaveFile::SaveFailed.Invoke(typeName);
        return;
    }
    SaveFile::Saved.Invoke(file);
}

}  // namespace

void SaveFile::WriteOn(Platform::TaskRunner* runner) {
    // The old runner is drained first, because lastSave is an id of that runner and would mean
    // nothing to the next one.
    FinishPending();
    writer = runner;
}

void SaveFile::FinishPending() {
    if (writer && lastSave != 0) {
        // Waiting for the newest save is enough, as the runner works through saves in the order
        // they were made.
        writer->Finish(lastSave);
    }
    lastSave = 0;
}

bool SaveFile::Write(const std::filesystem::path& file, std::string_view typeName,
                     const SaveRecordFields& fields) {
    if (HeldByAnotherCopy(file)) {
        // This copy saved here until another took the directory over: the player must know.
        if (Platform::DataDirectoryLock::Current() == Platform::DataDirectoryLock::State::Lost) {
            // A lost directory raises SaveFailed at every attempt; in other states without write
            // access the caller gets false and a log line only.
            Report(file, std::string(typeName),
                   WriteOutcome{false, "another copy of the game took over the data directory"});
        }
        return false;
    }
    // The text is made before any queueing, so later changes to the record cannot reach a save
    // already on its way.
    std::string text = WriteSaveRecord(fields);
    if (!writer) {
        WriteOutcome outcome;
        outcome.Ok = Platform::FileStore::WriteAtomic(file, text, &outcome.Error);
        Report(file, std::string(typeName), outcome);
        return outcome.Ok;
    }
    // The job owns copies of the path and the text: nothing shared with the main thread.
    lastSave = writer->Run(
        [file, text = std::move(text)] {
            WriteOutcome outcome;
            outcome.Ok = Platform::FileStore::WriteAtomic(file, text, &outcome.Error);
            return outcome;
        },
        [file, name = std::string(typeName)](const WriteOutcome& outcome) { Report(file, name, outcome); });
    // Queued, not yet written: a failure on the worker shows up through Report, not through this
    // result.
    return true;
}
