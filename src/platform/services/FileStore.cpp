/*
 * Builds file reads, replaces, appends and renames straight on POSIX calls, so that the kind of a
 * file, its size and its flush to disk can be checked on the open descriptor. ReadAll, AppendLine
 * and CanAppend open through OpenRegular, while WriteAtomic fills a fresh temporary file and
 * renames it into place. WriteAtomic, AppendLine and MoveAside raise FileWritten once their change
 * is complete, and not when they fail. The one piece of shared state is the data directory, which
 * InDataDirectory puts in front of file names; the other methods take paths as given.
 */
#include "platform/services/FileStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace Platform {

namespace {

// Holds the one copy of the data directory that the getter, the setter and InDataDirectory share.
// The environment is read on the first call only, so later changes to the variables do not move
// the directory.
std::filesystem::path& CurrentDataDirectory() {
    static std::filesystem::path directory = FileStore::DefaultDataDirectory();
    return directory;
}

// Reads errno when called, so it must come right after the failed call, before a close() or
// unlink() can overwrite the value.
std::string ErrnoText(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

// Gives a phrase that completes "<path> is ...". OpenRegular puts it in its error text and
// DescribeEntry returns it alone.
const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "a directory";
    }
    if (S_ISFIFO(mode)) {
        return "a named pipe";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "a device";
    }
    return S_ISREG(mode) ? "a file" : "not a regular file";
}

// Opens without blocking (a named pipe with no writer would block open() for good) and refuses
// anything but a regular file. -1 with `error` set on failure.
int OpenRegular(const std::filesystem::path& file, int flags, mode_t mode, std::string& error,
                FileStore::ReadFailure& failure) {
    const int fd = ::open(file.c_str(), flags | O_NONBLOCK | O_CLOEXEC, mode);
    if (fd < 0) {
        // Only ENOENT counts as Missing. CanAppend relies on this to tell a file it may create
        // from one that is there but cannot be opened.
        failure = errno == ENOENT ? FileStore::ReadFailure::Missing : FileStore::ReadFailure::Unreadable;
        error = "cannot open " + file.string() + ": " + std::strerror(errno);
        return -1;
    }
    struct stat status {};
    // The check uses the open descriptor, not the path, so it describes the very file that will be
    // read or written even if the path is replaced meanwhile.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        error = file.string() + " is " + KindOf(status.st_mode) + ", not a file";
        failure = FileStore::ReadFailure::NotAFile;
        ::close(fd);
        return -1;
    }
    return fd;
}

// write() may take fewer bytes than asked, so the loop goes on from where it stopped: if 4 of 10
// bytes are taken, data moves on by 4 and left becomes 6. Empty text succeeds without a write. On
// false, errno still holds the reason for ErrnoText, and part of the text may already be in the
// file.
bool WriteAllBytes(int fd, std::string_view text) {
    const char* data = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            // A signal interrupted the call before it wrote a byte, so the same range is tried
            // again.
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
    return true;
}

}  // namespace

// A variable that is set but empty counts as unset and the next one is tried. TUMBLETAP_DATA_DIR
// is taken as it stands, while the others get subdirectories added: HOME=/home/me gives
// /home/me/.local/share/tumbletap. With none of them set, the result is relative to the working
// directory. Nothing is created here.
std::filesystem::path FileStore::DefaultDataDirectory() {
    if (const char* dir = std::getenv("TUMBLETAP_DATA_DIR"); dir && *dir) {
        return dir;
    }
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return std::filesystem::path(xdg) / "tumbletap";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "tumbletap";
    }
    return std::filesystem::path(".") / "tumbletap-data";
}

// The reference is to the shared path itself, so it shows a later SetDataDirectory; copy it to
// keep the old value.
const std::filesystem::path& FileStore::DataDirectory() {
    return CurrentDataDirectory();
}

void FileStore::SetDataDirectory(const std::filesystem::path& directory) {
    CurrentDataDirectory() = directory;
}

// The path operator / drops its left side when the right side is absolute, so only a relative
// fileName ends up under the data directory.
std::filesystem::path FileStore::InDataDirectory(std::string_view fileName) {
    return CurrentDataDirectory() / std::filesystem::path(fileName);
}

bool FileStore::Exists(const std::filesystem::path& file) {
    // With an error_code the query does not throw for a file system error; it gives false, as it
    // does for a directory.
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec);
}

FileStore::Entry FileStore::Lookup(const std::filesystem::path& file) {
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0) {
        // ENOTDIR means that a parent in the path is not a directory, so nothing can exist there.
        // Other errors, such as a denied search of a parent, do not prove absence and give Other.
        return errno == ENOENT || errno == ENOTDIR ? Entry::Missing : Entry::Other;
    }
    if (S_ISREG(status.st_mode)) {
        return Entry::File;
    }
    return S_ISDIR(status.st_mode) ? Entry::Directory : Entry::Other;
}

std::string FileStore::DescribeEntry(const std::filesystem::path& file) {
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0) {
        return std::string("unreadable (") + std::strerror(errno) + ")";
    }
    return KindOf(status.st_mode);
}

std::optional<std::string> FileStore::ReadAll(const std::filesystem::path& file, std::string* error,
                                              std::uintmax_t maxBytes, ReadFailure* failure) {
    std::string reason;
    ReadFailure why = ReadFailure::None;
    // Both out parameters may be null, so each failure goes through here. The descriptor is not
    // closed here: paths that fail after the open close it themselves.
    auto fail = [&](ReadFailure kind, std::string message) -> std::optional<std::string> {
        if (error) {
            *error = std::move(message);
        }
        if (failure) {
            *failure = kind;
        }
        return std::nullopt;
    };
    const int fd = OpenRegular(file, O_RDONLY, 0, reason, why);
    if (fd < 0) {
        return fail(why, reason);
    }
    struct stat status {};
    ::fstat(fd, &status);
    const auto tooLarge = [&](std::uintmax_t size) {
        ::close(fd);
        return fail(ReadFailure::TooLarge, file.string() + " is too large (" + std::to_string(size) +
                                               " bytes; at most " + std::to_string(maxBytes) + ")");
    };
    // Refuses by the reported size before reading anything. A file of exactly maxBytes is
    // accepted.
    if (static_cast<std::uintmax_t>(status.st_size) > maxBytes) {
        return tooLarge(static_cast<std::uintmax_t>(status.st_size));
    }
    std::string text;
    // The size is only a hint for the allocation. The loop below reads until the end of the file,
    // so a file that reports 0 bytes but has contents is still read whole.
    if (status.st_size > 0) {
        text.reserve(static_cast<size_t>(status.st_size));
    }
    char chunk[65536];
    while (true) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            // The message is built before close(), which could change errno.
            const std::string message = ErrnoText(("cannot read " + file.string()).c_str());
            ::close(fd);
            return fail(ReadFailure::Unreadable, message);
        }
        if (got == 0) {
            break;
        }
        // The limit is checked after each chunk, so text never runs more than one chunk past
        // maxBytes before the read is given up.
        text.append(chunk, static_cast<size_t>(got));
        if (text.size() > maxBytes) {  // a file that grew while it was read
            return tooLarge(text.size());
        }
    }
    ::close(fd);
    // Success overwrites an old value in failure, but leaves error untouched, so callers should
    // judge by the returned optional.
    if (failure) {
        *failure = ReadFailure::None;
    }
    return text;
}

std::optional<std::filesystem::path> FileStore::MoveAside(const std::filesystem::path& file,
                                                          std::string_view suffix, std::string* error) {
    // With file "a.json" and suffix ".bad" the names tried are a.json.bad, a.json.bad-2 and so on
    // up to a.json.bad-100, after which the call gives up.
    for (int attempt = 1; attempt <= 100; ++attempt) {
        std::filesystem::path target = file;
        target += std::string(suffix);
        if (attempt > 1) {
            target += "-" + std::to_string(attempt);
        }
        struct stat status {};
        // lstat() does not follow links, so a symbolic link that points nowhere still counts as
        // taken. Only ENOENT marks a name as free; after any other error the next name is tried.
        if (::lstat(target.c_str(), &status) == 0 || errno != ENOENT) {
            continue;  // taken: never replaced
        }
        if (::rename(file.c_str(), target.c_str()) == 0) {
            FileWritten.Invoke(target);  // a backend that keeps files in memory persists the change
            return target;
        }
        // A failed rename, for instance because the file does not exist, ends the search at once,
        // since another target name would not help.
        if (error) {
            *error = ErrnoText(("cannot rename " + file.string()).c_str());
        }
        return std::nullopt;
    }
    if (error) {
        *error = "every name for the moved file is taken";
    }
    return std::nullopt;
}

void FileStore::IgnoreFileSizeSignal() {
#ifdef SIGXFSZ
    // The setting holds for the whole process, not just for writes made by FileStore.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

bool FileStore::WriteAtomic(const std::filesystem::path& file, std::string_view text, std::string* error) {
    auto fail = [error](std::string message) {
        if (error) {
            *error = std::move(message);
        }
        return false;
    };

    // A bare name such as "a.json" has no parent path. It becomes ".", since an empty path can be
    // neither created nor opened for the sync.
    std::filesystem::path directory = file.parent_path();
    if (directory.empty()) {
        directory = ".";
    }
    std::error_code ec;
    std::filesystem::create_directories(directory, ec);
    if (ec) {
        return fail("cannot create " + directory.string() + ": " + ec.message());
    }

    // Built by appending: g++ 12 reports a false overlap for chained string additions here.
    std::string name = ".";
    name.append(file.filename().string());
    name.append(".tmp-XXXXXX");
    // The temporary file sits beside the target because rename() cannot cross file systems. For
    // "a.json" the template is ".a.json.tmp-XXXXXX", and mkstemp() writes the unique letters into
    // this string, which must therefore be mutable.
    std::string temporary = (directory / name).string();
    int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        return fail(ErrnoText("cannot create a temporary file"));
    }
    // The flush must come before the rename. Otherwise a crash could leave the new name pointing
    // at contents that never reached the disk.
    bool ok = WriteAllBytes(fd, text) && ::fsync(fd) == 0;
    std::string writeError = ok ? std::string() : ErrnoText("cannot write the temporary file");
    // close() stands first so that it runs even after a failed write. It can report a late write
    // error, but an earlier error keeps its message.
    if (::close(fd) != 0 && ok) {
        ok = false;
        writeError = ErrnoText("cannot close the temporary file");
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        return fail(writeError);
    }
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        std::string message = ErrnoText("cannot replace the file");
        ::unlink(temporary.c_str());
        return fail(message);
    }
    // Sync the directory so the rename itself survives a crash.
    int dirFd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY);
    // The new contents are already in place, so failing to open or sync the directory does not
    // make the write fail.
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    FileWritten.Invoke(file);
    return true;
}

bool FileStore::AppendLine(const std::filesystem::path& file, std::string_view line, std::string* error) {
    auto fail = [error](std::string message) {
        if (error) {
            *error = std::move(message);
        }
        return false;
    };
    std::error_code ec;
    if (!file.parent_path().empty()) {
        std::filesystem::create_directories(file.parent_path(), ec);
        if (ec) {
            return fail("cannot create " + file.parent_path().string() + ": " + ec.message());
        }
    }
    std::string openError;
    ReadFailure failure = ReadFailure::None;
    // Reading is needed too, for the look at the last byte below. O_APPEND puts each write at the
    // current end of the file.
    const int fd = OpenRegular(file, O_RDWR | O_APPEND | O_CREAT, 0600, openError, failure);
    if (fd < 0) {
        return fail(openError);
    }
    std::string bytes;
    bytes.reserve(line.size() + 2);
    struct stat status {};
    // Mode 0644 has bits in common with 077, so it is cut down to 0600. The owner's own bits stay
    // as they are.
    if (::fstat(fd, &status) == 0 && (status.st_mode & 077) != 0) {
        ::fchmod(fd, status.st_mode & 0700);  // a file made readable to others by an older version
    }
    // Starts as a line break so that an empty file, or one whose last byte cannot be read, gets no
    // extra break. A file ending in "ab" that is given "c" receives "\nc\n".
    char last = '\n';
    if (::fstat(fd, &status) == 0 && status.st_size > 0 && ::pread(fd, &last, 1, status.st_size - 1) == 1 &&
        last != '\n') {
        bytes.push_back('\n');
    }
    bytes.append(line);
    bytes.push_back('\n');
    // Line and breaks go out from one buffer, normally in a single write. A failure part way is
    // not undone; the next append closes the cut line with a break.
    bool ok = WriteAllBytes(fd, bytes) && ::fsync(fd) == 0;
    std::string writeError = ok ? std::string() : ErrnoText(("cannot append to " + file.string()).c_str());
    if (::close(fd) != 0 && ok) {
        ok = false;
        writeError = ErrnoText(("cannot close " + file.string()).c_str());
    }
    if (!ok) {
        return fail(writeError);
    }
    FileWritten.Invoke(file);
    return true;
}

bool FileStore::CanAppend(const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::path directory = file.parent_path();
    if (directory.empty()) {
        directory = ".";
    }
    std::filesystem::create_directories(directory, ec);
    if (ec) {
        return false;
    }
    std::string error;
    ReadFailure failure = ReadFailure::None;
    // Without O_CREAT a missing file is not created by the test, and fails with Missing instead.
    const int fd = OpenRegular(file, O_WRONLY | O_APPEND, 0, error, failure);
    if (fd >= 0) {
        ::close(fd);
        return true;
    }
    // Creating a file needs write and search permission on its directory. Any failure other than
    // Missing means that something unusable is at the path.
    return failure == ReadFailure::Missing && ::access(directory.c_str(), W_OK | X_OK) == 0;
}

}  // namespace Platform
