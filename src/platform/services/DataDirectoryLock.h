#pragma once

#include <filesystem>

namespace Platform {

// Keeps a second running copy of the game from writing into a data directory that a first copy
// uses: each copy takes an exclusive lock on a lock file in the directory at start, held until the
// process ends (the system drops it even when the process is killed). A copy that finds the lock
// taken plays on without writing anything there, so neither copy loses the other's progress.
class DataDirectoryLock {
public:
    enum class State {
        NotTaken,       // no lock was asked for (tools, tests): writes go ahead
        Held,           // this process holds the lock
        HeldElsewhere,  // another running process holds it: nothing is written
        Unavailable,    // the lock file could not be made (a read-only directory, say): writes are tried
    };

    // The lock file's name in the data directory.
    static constexpr const char* FileName = ".tumbletap.lock";

    // Takes the lock of `directory`, creating the directory and its lock file when missing. A lock held
    // on another directory is released first; asking again for the directory held keeps it.
    static State Acquire(const std::filesystem::path& directory);
    // Gives up the lock held, if any; the state becomes NotTaken.
    static void Release();

    static State Current();
    // False only while another running copy holds the data directory.
    static bool MayWrite() { return Current() != State::HeldElsewhere; }
};

const char* ToString(DataDirectoryLock::State state);

}  // namespace Platform
