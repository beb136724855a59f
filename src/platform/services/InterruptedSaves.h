#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>

namespace Platform {

// The temporary files that FileStore::WriteAtomic leaves behind when the process dies between
// creating one and renaming it over its file: ".<file name>.tmp-" and six characters of mkstemp.
// Nothing else is ever removed.
class InterruptedSaves {
public:
    // Whether a file name is one of those temporary files.
    static bool IsTemporaryName(std::string_view name);

    // Removes every such regular file directly in `directory` (not below it) and logs how many there
    // were. Call it only while holding the directory's lock, so no running copy is writing one.
    // Returns the number removed.
    static size_t RemoveStale(const std::filesystem::path& directory);
};

}  // namespace Platform
