#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

namespace TestSupport {

// Where the public JSON parser corpus lies, relative to the project root the tests run from.
inline std::filesystem::path JsonCorpusDirectory() {
    return "../shared/testdata/jsontestsuite/test_parsing";
}

// The corpus files, sorted by name; empty when the corpus is not there.
inline std::vector<std::filesystem::path> JsonCorpus() {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(JsonCorpusDirectory(), ec)) {
        if (entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Under CI (CI=true) the corpus must be there: a missing one fails instead of skipping in silence.
inline bool JsonCorpusRequired() {
    const char* ci = std::getenv("CI");
    return ci != nullptr && std::string_view(ci) == "true";
}

}  // namespace TestSupport

// In a test body: skips the test when the corpus is missing, or fails it under CI.
#define TUMBLETAP_JSON_CORPUS_OR_SKIP(files)                                               \
    if ((files).empty()) {                                                                 \
        if (TestSupport::JsonCorpusRequired()) {                                           \
            FAIL() << "JSON corpus missing at " << TestSupport::JsonCorpusDirectory()      \
                   << " (required under CI)";                                              \
        }                                                                                  \
        GTEST_SKIP() << "JSON corpus not found at " << TestSupport::JsonCorpusDirectory(); \
    }
