#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "logic/persistence/SaveFile.h"
#include "logic/util/JsonRecordReader.h"
#include "platform/services/FileStore.h"
#include "platform/services/Log.h"

// Reads and writes one saved record type as a JSON file named after the type in the data directory.
// T provides TypeName, ToFields() and FromJson(JsonRecordReader&).
template <typename T>
class SavingSystem {
public:
    // The data directory joined with the type's name; computed at first use and again whenever the
    // data directory has changed since (tests point it at a temporary directory).
    static const std::filesystem::path& SavePath() {
        const std::filesystem::path& directory = Platform::FileStore::DataDirectory();
        if (!pathComputed || pathDirectory != directory) {
            pathDirectory = directory;
            savePath = Platform::FileStore::InDataDirectory(T::TypeName);
            pathComputed = true;
        }
        return savePath;
    }

    // Replaces the whole file with the record; a failure is logged with its reason.
    static void SaveJsonGameData(const T& gameData) {
        SaveFile::Write(SavePath(), T::TypeName, gameData.ToFields());
    }

    // The saved record, or nothing when there is no file ("No save data to load") or it is damaged.
    // Keys that are absent or of the wrong type keep their starting values, with a warning.
    static std::optional<T> LoadJsonGameData() {
        const std::filesystem::path& file = SavePath();
        auto json = SaveFile::LoadObject(file, T::TypeName);
        if (!json) {
            return std::nullopt;
        }
        JsonReadProblems problems;
        JsonRecordReader reader(*json, problems);
        T data = T::FromJson(reader);
        if (!problems.Empty()) {
            SaveFile::KeepDamagedCopy(file);
            Log::Warning(std::string("Save file ") + T::TypeName +
                         ": values of the wrong type keep their starting values: " + problems.Describe());
        }
        if (!reader.Missing().empty()) {
            std::string keys;
            for (const auto& key : reader.Missing()) {
                keys += (keys.empty() ? "" : ", ") + key;
            }
            Log::Warning(std::string("Save file ") + T::TypeName +
                         ": missing keys keep their starting values: " + keys);
        }
        return data;
    }

    // Forgets the computed path, so the next use computes it again.
    static void ResetPathForTests() { pathComputed = false; }

private:
    static inline std::filesystem::path savePath;
    static inline std::filesystem::path pathDirectory;
    static inline bool pathComputed = false;
};
