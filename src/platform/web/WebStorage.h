#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>

namespace Engine {

// The data folder of the browser build lives in the module's memory and in IndexedDB (read by the
// page before main() runs, WebStart.js). Every completed write of FileStore is copied to IndexedDB;
// only then is a save really kept. A tab that finds the game already running with this data in
// another tab (the page asks the Web Locks API) plays without storing anything, so two tabs never
// overwrite each other's progress, and takes saving over when that tab closes. A failed copy (a full
// quota, a disk error, the site's data cleared) logs a warning, is reported like a failed save (the
// banner) and the game goes on; the next save tries again.
class WebStorage {
public:
    // Subscribes to FileStore's writes below `dataDirectory`.
    explicit WebStorage(std::filesystem::path dataDirectory);
    ~WebStorage();
    WebStorage(const WebStorage&) = delete;
    WebStorage& operator=(const WebStorage&) = delete;

    // The page's answer to a copy it was asked for.
    void OnStored(bool ok, std::string_view message);

    // The tab that held the data has closed: this one stores from now on, starting with everything
    // it has played.
    void TakeOver();

    // Called once for each failed copy (the game's failed-save report).
    std::function<void()> onFailed;

    // True when this tab keeps its saves (no other tab holds the data).
    bool Owner() const { return owner; }
    std::uint64_t CopiesAsked() const { return asked; }
    std::uint64_t CopiesFailed() const { return failed; }

    // The one instance, while it exists.
    static WebStorage* Active() { return active; }

private:
    void OnFileWritten(const std::filesystem::path& file);

    std::filesystem::path directory;
    bool owner = true;
    bool failing = false;
    std::uint64_t asked = 0;
    std::uint64_t failed = 0;
    static inline WebStorage* active = nullptr;
};

}  // namespace Engine
