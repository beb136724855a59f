#include "platform/web/WebStorage.h"

#include <string>
#include <utility>

#include "platform/services/FileStore.h"
#include "platform/services/Log.h"
#include "platform/services/TextFormat.h"
#include "platform/web/WebGlue.h"

namespace Engine {

WebStorage::WebStorage(std::filesystem::path dataDirectory)
    : directory(std::move(dataDirectory).lexically_normal()) {
    active = this;
    const int state = tt_storage_owner();
    owner = state > 0;
    tt_storage_report();  // says why when the saves cannot be used at all (state < 0)
    if (state == 0) {
        Log::Warning(
            "The game is already running with this data in another tab; this tab plays without saving");
    }
    if (owner) {
        Platform::FileStore::FileWritten.Subscribe(this, &WebStorage::OnFileWritten);
    }
}

void WebStorage::TakeOver() {
    if (owner) {
        return;
    }
    owner = true;
    Log::Info("The other tab of the game has closed; this tab keeps its saves from now on");
    Platform::FileStore::FileWritten.Subscribe(this, &WebStorage::OnFileWritten);
    ++asked;
    tt_storage_sync();
}

WebStorage::~WebStorage() {
    Platform::FileStore::FileWritten.Unsubscribe(this, &WebStorage::OnFileWritten);
    if (active == this) {
        active = nullptr;
    }
}

void WebStorage::OnFileWritten(const std::filesystem::path& file) {
    // Only the data folder is mounted on IndexedDB; screenshots and the like stay in memory.
    const std::string written = file.lexically_normal().string();
    const std::string root = directory.string();
    if (written.compare(0, root.size(), root) != 0) {
        return;
    }
    ++asked;
    tt_storage_sync();  // the page runs one copy at a time and another after it when asked meanwhile
}

void WebStorage::OnStored(bool ok, std::string_view message) {
    if (ok) {
        if (failing) {
            Log::Info("Saves are stored in this browser again");
        }
        failing = false;
        return;
    }
    ++failed;
    if (onFailed) {
        onFailed();
    }
    if (!failing) {
        Log::Warning(
            Platform::Format("Saves could not be stored in this browser ({0}); the game goes on and tries "
                             "again at the next save",
                             std::string(message)));
    }
    failing = true;
}

}  // namespace Engine
