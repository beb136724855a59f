#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace TestSupport {

// A folder of this test run's own: below the build tree's test data folder that ctest names in
// TUMBLETAP_DATA_DIR (so runs of other checkouts on the same machine never touch it), else below the
// system's temporary folder.
inline std::filesystem::path ScratchDir(const std::string& name) {
    const char* root = std::getenv("TUMBLETAP_DATA_DIR");
    const std::filesystem::path base =
        root && *root ? std::filesystem::path(root) : std::filesystem::temp_directory_path();
    return base / name;
}

}  // namespace TestSupport
