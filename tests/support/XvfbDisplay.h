/*
 * Starts an Xvfb child process and learns its display through a pipe. The constructor does all the
 * work and blocks until the server reports a number, fails or times out; it doesn't throw, so
 * callers check for success and read the reason otherwise. The destructor ends the child and reaps
 * it.
 */
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

// A private X server for the desktop tests: Xvfb picks a free display number itself (-displayfd) and
// reports it once it accepts clients. Stopped (by its own pid) when the object goes.
class XvfbDisplay {
public:
    XvfbDisplay() {
        const std::string program = Find("Xvfb");
        if (program.empty()) {
            reason = "Xvfb is not installed";
            return;
        }
        int pipeEnds[2];
        if (::pipe(pipeEnds) != 0) {
            reason = "pipe failed";
            return;
        }
        // The child inherits the pipe's write end under the same descriptor number, so that number
        // can be passed as text.
        const std::string fd = std::to_string(pipeEnds[1]);
        std::vector<std::string> arguments = {program,        "-displayfd", fd,    "-screen", "0",
                                              "1600x1200x24", "-nolisten",  "tcp", "-noreset"};
        std::vector<char*> argv;
        // These pointers lead into the strings of arguments, which must stay unchanged until the
        // spawn; the list has to end with a null pointer.
        for (std::string& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipeEnds[1]);
        if (spawned != 0) {
            ::close(pipeEnds[0]);
            pid = -1;
            reason = "Xvfb could not be started";
            return;
        }
        // The display number arrives as a line once the server is ready.
        std::string number;
        // The parent's write end is closed by now, so a child that exits early gives end of file
        // here instead of a full wait. The 15 seconds apply to each byte.
        pollfd watch{pipeEnds[0], POLLIN, 0};
        while (::poll(&watch, 1, 15000) > 0) {
            char c = 0;
            if (::read(pipeEnds[0], &c, 1) != 1 || c == '\n') {
                break;
            }
            number.push_back(c);
        }
        ::close(pipeEnds[0]);
        if (number.empty()) {
            reason = "Xvfb did not report a display";
            Stop();
            return;
        }
        // Set only on full success, which is what Ok tests: a reported line "42" becomes ":42".
        name = ":" + number;
    }

    ~XvfbDisplay() { Stop(); }
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    bool Ok() const { return !name.empty(); }
    const std::string& Name() const { return name; }
    const std::string& Reason() const { return reason; }

private:
    static std::string Find(const std::string& program) {
        const char* path = std::getenv("PATH");
        std::string directories = path != nullptr ? path : "/usr/bin:/bin";
        size_t at = 0;
        // Walks the colon-separated entries: for "/usr/bin:/bin" (13 characters) the first ends at
        // 8, the second starts at 9 and ends at 13, and at = 14 stops the loop.
        while (at <= directories.size()) {
            size_t end = directories.find(':', at);
            if (end == std::string::npos) {
                end = directories.size();
            }
            const std::string candidate = directories.substr(at, end - at) + "/" + program;
            if (::access(candidate.c_str(), X_OK) == 0) {
                return candidate;
            }
            at = end + 1;
        }
        return {};
    }

    // Waiting after the signal leaves no zombie, and resetting pid makes a second call harmless,
    // as when the destructor follows a failed start.
    void Stop() {
        if (pid > 0) {
            ::kill(pid, SIGTERM);
            int status = 0;
            ::waitpid(pid, &status, 0);
            pid = -1;
        }
    }

    pid_t pid = -1;
    std::string name;
    std::string reason;
};
