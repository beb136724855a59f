/*
 * Clears a directory of the files that cut-off saves left behind. RemoveStale walks the entries
 * once and asks IsTemporaryName about the name before it looks at the entry's type, so a file is
 * deleted only when both tests pass. File system failures come back as error codes: one bad file
 * is logged and the walk goes on.
 */
#include "platform/services/InterruptedSaves.h"

#include <system_error>

#include "platform/services/Log.h"
#include "platform/services/TextFormat.h"

namespace Platform {

namespace {

constexpr std::string_view Marker = ".tmp-";
// mkstemp replaces six X's with letters and digits.
constexpr size_t RandomPart = 6;

bool IsLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

// The shortest match has 13 characters, such as .a.tmp-Ab12Z9: the dot, a one-character name, five
// for the marker and six random ones. The size test also keeps the substr offsets below from
// wrapping around.
bool InterruptedSaves::IsTemporaryName(std::string_view name) {
    // ".", a file name of at least one character, ".tmp-", six letters or digits.
    if (name.size() < 1 + 1 + Marker.size() + RandomPart || name.front() != '.') {
        return false;
    }
    const std::string_view random = name.substr(name.size() - RandomPart);
    for (const char c : random) {
        if (!IsLetterOrDigit(c)) {
            return false;
        }
    }
    return name.substr(name.size() - RandomPart - Marker.size(), Marker.size()) == Marker;
}

size_t InterruptedSaves::RemoveStale(const std::filesystem::path& directory) {
    size_t removed = 0;
    std::error_code ec;
    std::filesystem::directory_iterator it(directory, ec);
    if (ec) {
        return 0;  // no directory yet: nothing was ever saved
    }
    for (const std::filesystem::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) {
            break;
        }
        const std::filesystem::directory_entry& entry = *it;
        std::error_code entryError;
        if (!IsTemporaryName(entry.path().filename().string()) || !entry.is_regular_file(entryError)) {
            continue;
        }
        // remove returns false without an error when the file is already gone, so only a real
        // failure is logged.
        if (std::filesystem::remove(entry.path(), entryError)) {
            ++removed;
        } else if (entryError) {
            Log::Warning(Format("A temporary file of an interrupted save could not be removed: {0} ({1})",
                                entry.path().string(), entryError.message()));
        }
    }
    if (removed > 0) {
        Log::Info(Format("Removed {0} temporary files left by interrupted saves in {1}", removed,
                         directory.string()));
    }
    return removed;
}

}  // namespace Platform
