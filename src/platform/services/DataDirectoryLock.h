#pragma once

#include <filesystem>

namespace Platform {

// Keeps a second running copy of the game from writing into a data directory that a first copy
// uses: each copy takes an exclusive lock on a lock file in the directory at start, held until the
// process ends (the system drops it even when the process is killed). A copy that finds the lock
// taken plays on without writing anything there, so neither copy loses the other's progress.
//
// The lock belongs to the lock file's inode, and a path can be removed and made anew: a copy started
// after the file was deleted would lock a new file and both would save. So the copy holding the lock
// checks, before each write (MayWrite), that the file at the path is still the one it locked; when it
// is not, it takes the lock of the file now there if nobody holds it, else it has lost the directory
// to the other copy and writes nothing more (Lost).
class DataDirectoryLock {
public:
    enum class State {
        NotTaken,       // no lock was asked for (tools, tests): writes go ahead
        Held,           // this process holds the lock
        HeldElsewhere,  // another running process holds it: nothing is written
        Unavailable,    // the lock file could not be made (a read-only directory, say): writes are tried
        Lost,           // this process held it, its lock file was replaced and another copy holds the
                        // new one: nothing more is written
    };

    // The lock file's name in the data directory.
    static constexpr const char* FileName = ".tumbletap.lock";

    // Takes the lock of `directory`, creating the directory and its lock file when missing. A lock held
    // on another directory is released first; asking again for the directory held keeps it.
    static State Acquire(const std::filesystem::path& directory);
    // Gives up the lock held, if any; the state becomes NotTaken.
    static void Release();

    static State Current();
    // False while another running copy holds the data directory. While this process holds it, first
    // checks that the lock file at the path is still the one locked (one stat), and takes the lock
    // again or gives it up as described above, with a log line.
    static bool MayWrite();
    // The directory asked for (empty when none).
    static std::filesystem::path Directory();
};

const char* ToString(DataDirectoryLock::State state);

}  // namespace Platform
