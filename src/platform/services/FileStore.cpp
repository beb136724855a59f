#include "platform/services/FileStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

namespace Platform {

namespace {

std::filesystem::path& CurrentDataDirectory() {
    static std::filesystem::path directory = FileStore::DefaultDataDirectory();
    return directory;
}

std::string ErrnoText(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

bool WriteAllBytes(int fd, std::string_view text) {
    const char* data = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0) {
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

const std::filesystem::path& FileStore::DataDirectory() {
    return CurrentDataDirectory();
}

void FileStore::SetDataDirectory(const std::filesystem::path& directory) {
    CurrentDataDirectory() = directory;
}

std::filesystem::path FileStore::InDataDirectory(std::string_view fileName) {
    return CurrentDataDirectory() / std::filesystem::path(fileName);
}

bool FileStore::Exists(const std::filesystem::path& file) {
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec);
}

std::optional<std::string> FileStore::ReadAll(const std::filesystem::path& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error) {
            *error = "cannot open " + file.string();
        }
        return std::nullopt;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) {
        if (error) {
            *error = "cannot read " + file.string();
        }
        return std::nullopt;
    }
    return buffer.str();
}

bool FileStore::WriteAtomic(const std::filesystem::path& file, std::string_view text, std::string* error) {
    auto fail = [error](std::string message) {
        if (error) {
            *error = std::move(message);
        }
        return false;
    };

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
    std::string temporary = (directory / name).string();
    int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        return fail(ErrnoText("cannot create a temporary file"));
    }
    bool ok = WriteAllBytes(fd, text) && ::fsync(fd) == 0;
    std::string writeError = ok ? std::string() : ErrnoText("cannot write the temporary file");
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
    const int fd = ::open(file.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        return fail(ErrnoText(("cannot open " + file.string()).c_str()));
    }
    std::string bytes;
    bytes.reserve(line.size() + 2);
    struct stat status {};
    char last = '\n';
    if (::fstat(fd, &status) == 0 && status.st_size > 0 && ::pread(fd, &last, 1, status.st_size - 1) == 1 &&
        last != '\n') {
        bytes.push_back('\n');
    }
    bytes.append(line);
    bytes.push_back('\n');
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
    const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        return true;
    }
    return errno == ENOENT && ::access(directory.c_str(), W_OK | X_OK) == 0;
}

}  // namespace Platform
