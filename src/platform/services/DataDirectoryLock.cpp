#include "platform/services/DataDirectoryLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/services/Log.h"

namespace Platform {

namespace {

struct LockState {
    DataDirectoryLock::State state = DataDirectoryLock::State::NotTaken;
    std::filesystem::path directory;
    int fd = -1;
    bool warnedUnmade = false;  // the lock file could not be made again: said once
};

LockState& TheLock() {
    static LockState lock;
    return lock;
}

#ifndef __EMSCRIPTEN__
// Whether `fd` is the file now at `file` (not one removed or replaced since it was opened).
bool IsFileAt(int fd, const std::filesystem::path& file) {
    struct stat held {};
    struct stat named {};
    return ::fstat(fd, &held) == 0 && ::stat(file.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}

enum class Outcome { Locked, Taken, Failed };

// Opens (or creates) the lock file and locks it without waiting; on Locked `fd` is the locked
// descriptor of the file that is at the path once the lock is held.
Outcome LockFileAt(const std::filesystem::path& file, int& fd) {
    for (int attempt = 0; attempt < 5; ++attempt) {
        fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0600);
        if (fd < 0) {
            return Outcome::Failed;
        }
        int result = 0;
        do {
            result = ::flock(fd, LOCK_EX | LOCK_NB);
        } while (result != 0 && errno == EINTR);
        if (result != 0) {
            const bool taken = errno == EWOULDBLOCK;
            ::close(fd);
            fd = -1;
            return taken ? Outcome::Taken : Outcome::Failed;
        }
        if (IsFileAt(fd, file)) {
            return Outcome::Locked;
        }
        // Removed or replaced between open() and flock(): the lock is on a file nobody else sees.
        ::close(fd);
        fd = -1;
    }
    return Outcome::Failed;
}
#endif

}  // namespace

DataDirectoryLock::State DataDirectoryLock::Acquire(const std::filesystem::path& directory) {
    LockState& lock = TheLock();
    if (lock.state == State::Held && lock.directory == directory) {
        return lock.state;
    }
    Release();
    lock.directory = directory;
#ifdef __EMSCRIPTEN__
    // One page is one copy: its file system is its own.
    lock.state = State::Held;
#else
    std::error_code ec;
    std::filesystem::create_directories(directory, ec);
    int fd = -1;
    switch (LockFileAt(directory / FileName, fd)) {
        case Outcome::Locked:
            lock.fd = fd;
            lock.state = State::Held;
            break;
        case Outcome::Taken:
            lock.state = State::HeldElsewhere;
            break;
        case Outcome::Failed:
            lock.state = State::Unavailable;
            break;
    }
#endif
    return lock.state;
}

void DataDirectoryLock::Release() {
    LockState& lock = TheLock();
    if (lock.fd >= 0) {
        ::close(lock.fd);  // closing the only descriptor drops the lock
        lock.fd = -1;
    }
    lock.state = State::NotTaken;
    lock.directory.clear();
    lock.warnedUnmade = false;
}

DataDirectoryLock::State DataDirectoryLock::Current() {
    return TheLock().state;
}

std::filesystem::path DataDirectoryLock::Directory() {
    return TheLock().directory;
}

bool DataDirectoryLock::MayWrite() {
    LockState& lock = TheLock();
#ifndef __EMSCRIPTEN__
    if (lock.state == State::Held && lock.fd >= 0) {
        const std::filesystem::path file = lock.directory / FileName;
        if (IsFileAt(lock.fd, file)) {
            return true;
        }
        int fd = -1;
        switch (LockFileAt(file, fd)) {
            case Outcome::Locked:
                ::close(lock.fd);
                lock.fd = fd;
                Log::Warning("The lock file " + file.string() +
                             " was removed while the game ran; this copy has locked it again");
                return true;
            case Outcome::Taken:
                ::close(lock.fd);
                lock.fd = -1;
                lock.state = State::Lost;
                Log::Error("Another copy of the game took over the data in " + lock.directory.string() +
                           " after the lock file was removed; this copy saves nothing more");
                return false;
            case Outcome::Failed:
                // Writes go on under the old lock, as when no lock file can be made at start.
                if (!lock.warnedUnmade) {
                    lock.warnedUnmade = true;
                    Log::Warning("The lock file " + file.string() +
                                 " was removed and cannot be made again (" + std::strerror(errno) +
                                 "); a second copy of the game could overwrite this one's saves");
                }
                return true;
        }
    }
#endif
    return lock.state != State::HeldElsewhere && lock.state != State::Lost;
}

const char* ToString(DataDirectoryLock::State state) {
    switch (state) {
        case DataDirectoryLock::State::NotTaken:
            return "NotTaken";
        case DataDirectoryLock::State::Held:
            return "Held";
        case DataDirectoryLock::State::HeldElsewhere:
            return "HeldElsewhere";
        case DataDirectoryLock::State::Unavailable:
            return "Unavailable";
        case DataDirectoryLock::State::Lost:
            return "Lost";
    }
    return "Unknown";
}

}  // namespace Platform
