#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "platform/services/DataDirectoryLock.h"

namespace TestSupport {

// A second running copy of the game, as far as the data directory is concerned: a child process
// that takes the directory's lock and holds it until this object ends it (with SIGKILL, as a crash
// or a kill would).
class OtherCopy {
public:
    explicit OtherCopy(const std::filesystem::path& directory) {
        int ready[2] = {-1, -1};
        if (::pipe(ready) != 0) {
            return;
        }
        pid = ::fork();
        if (pid == 0) {
            ::close(ready[0]);
            // A copy of its own, not this process's lock inherited through fork (closing the
            // inherited descriptor leaves this process's lock in place).
            Platform::DataDirectoryLock::Release();
            const char state = static_cast<char>(Platform::DataDirectoryLock::Acquire(directory));
            (void)!::write(ready[1], &state, 1);
            for (;;) {
                ::pause();
            }
        }
        ::close(ready[1]);
        char byte = -1;
        if (pid > 0 && ::read(ready[0], &byte, 1) == 1) {
            state = static_cast<Platform::DataDirectoryLock::State>(byte);
        }
        ::close(ready[0]);
    }
    ~OtherCopy() { End(); }
    OtherCopy(const OtherCopy&) = delete;
    OtherCopy& operator=(const OtherCopy&) = delete;

    // What the child got when it asked for the lock.
    Platform::DataDirectoryLock::State State() const { return state; }

    void End() {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            int status = 0;
            ::waitpid(pid, &status, 0);
            pid = -1;
        }
    }

private:
    pid_t pid = -1;
    Platform::DataDirectoryLock::State state = Platform::DataDirectoryLock::State::Unavailable;
};

}  // namespace TestSupport
