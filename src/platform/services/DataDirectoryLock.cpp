#include "platform/services/DataDirectoryLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace Platform {

namespace {

struct LockState {
    DataDirectoryLock::State state = DataDirectoryLock::State::NotTaken;
    std::filesystem::path directory;
    int fd = -1;
};

LockState& TheLock() {
    static LockState lock;
    return lock;
}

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
    const std::filesystem::path file = directory / FileName;
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        lock.state = State::Unavailable;
        return lock.state;
    }
    int result = 0;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        const bool taken = errno == EWOULDBLOCK;
        ::close(fd);
        lock.state = taken ? State::HeldElsewhere : State::Unavailable;
        return lock.state;
    }
    lock.fd = fd;
    lock.state = State::Held;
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
}

DataDirectoryLock::State DataDirectoryLock::Current() {
    return TheLock().state;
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
    }
    return "Unknown";
}

}  // namespace Platform
