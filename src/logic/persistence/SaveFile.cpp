#include "logic/persistence/SaveFile.h"

#include <string>

#include "platform/services/DataDirectoryLock.h"
#include "platform/services/FileStore.h"
#include "platform/services/Log.h"
#include "platform/services/TextFormat.h"

std::optional<Platform::Json::Value> SaveFile::LoadObject(const std::filesystem::path& file,
                                                          std::string_view typeName) {
    if (!Platform::FileStore::Exists(file)) {
        Log::Info("No save data to load");  // a first start, not a fault
        return std::nullopt;
    }
    std::string error;
    auto text = Platform::FileStore::ReadAll(file, &error);
    if (!text) {
        Log::Warning(Platform::Format("Save file {0} cannot be read ({1}); the starting values are used",
                                      std::string(typeName), error));
        return std::nullopt;
    }
    auto json = Platform::Json::Parse(*text, &error);
    if (!json || !json->is_object()) {
        const std::string reason = json ? "it holds no JSON object" : "not JSON: " + error;
        KeepDamagedCopy(file, *text);
        Log::Warning(Platform::Format("Save file {0} is damaged ({1}); the starting values are used",
                                      std::string(typeName), reason));
        return std::nullopt;
    }
    return json;
}

namespace {

// Another running copy owns the data directory: it alone writes there.
bool HeldByAnotherCopy(const std::filesystem::path& file) {
    if (Platform::DataDirectoryLock::MayWrite()) {
        return false;
    }
    Log::Info(Platform::Format("{0} not written: another copy of the game is running with this data",
                               file.filename().string()));
    return true;
}

}  // namespace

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

void SaveFile::KeepDamagedCopy(const std::filesystem::path& file) {
    std::string error;
    if (auto text = Platform::FileStore::ReadAll(file, &error)) {
        KeepDamagedCopy(file, *text);
    } else {
        Log::Warning("The damaged save file could not be copied aside: " + error);
    }
}

bool SaveFile::Write(const std::filesystem::path& file, std::string_view typeName,
                     const SaveRecordFields& fields) {
    if (HeldByAnotherCopy(file)) {
        return false;
    }
    std::string error;
    if (!Platform::FileStore::WriteAtomic(file, WriteSaveRecord(fields), &error)) {
        Log::Error(Platform::Format("Saving {0} failed: {1}", std::string(typeName), error));
        SaveFailed.Invoke(std::string(typeName));
        return false;
    }
    Saved.Invoke(file);
    return true;
}
