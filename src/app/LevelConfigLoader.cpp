#include "app/LevelConfigLoader.h"

#include <utility>

#include "logic/levels/LevelConfigCheck.h"
#include "logic/levels/LevelConfigParser.h"
#include "logic/levels/LevelConfigReader.h"
#include "platform/engine/GameObject.h"
#include "platform/services/HttpAddress.h"
#include "platform/services/HttpClient.h"
#include "platform/services/Log.h"
#include "platform/services/Resources.h"

namespace {

constexpr const char* DownloadSource = "the download";
constexpr const char* ShippedSource = "the shipped LevelsConfig";

}  // namespace

void LevelConfigLoader::Awake() {
    Engine::DontDestroyOnLoad(&Owner());
    DownloadLevelsConfig();
}

void LevelConfigLoader::OnDestroy() {
    if (reading != 0) {
        Platform::Tasks().Cancel(reading);
        reading = 0;
    }
}

void LevelConfigLoader::DownloadLevelsConfig() {
    // Step one, at once: the shipped configuration is in force before anything reads it.
    std::string error;
    currentText = Platform::Resources::LoadText("LevelsConfig", &error).value_or(std::string());
    if (currentText.empty()) {
        Log::Error("The shipped levels configuration is missing: " + error);
    } else {
        LevelConfigParser::ApplyText(levels, currentText, ShippedSource);
    }

    const std::string& url = levels.Url();
    Platform::HttpClient* client = Platform::HttpClient::Installed();
    if (url.empty()) {
        // This build names no address: nothing to fetch, and nothing wrong.
        Log::Info("No levels address is set; the shipped levels are played");
        Finish(false);
        return;
    }
    Log::Info("Downloading started...");
    const Platform::HttpAddressCheck address = Platform::CheckHttpAddress(url);
    if (!address.Allowed) {
        if (address.Scheme == "https") {
            Log::Info(address.Refusal.Error);  // an HTTPS address that is no URL fails like a request
        } else {
            Log::Warning("The levels address is not HTTPS and is not fetched: " + url);
        }
        Finish(false);
        return;
    }
    if (!client) {
        Log::Info("No network client; the shipped levels are played");
        Finish(false);
        return;
    }
    request = client->Get(url);
    StartRoutine([this]() -> Engine::Wait {
        if (!request->IsDone()) {
            return Engine::Wait::NextFrame();
        }
        // Step two, on a later frame: take the body unless the request failed.
        const bool ok = request->Result() == Platform::HttpResult::Success;
        if (!ok) {
            Log::Info(request->Error());
        }
        Finish(ok);
        return Engine::Wait::Done();
    });
}

void LevelConfigLoader::Finish(bool downloaded) {
    if (downloaded) {
        currentText = request->Body();
    }
    request.reset();
    const char* source = downloaded ? DownloadSource : ShippedSource;
    if (currentText.size() <= BackgroundReadBytes) {
        // A text that is not a configuration (or has no levels, or is refused) leaves the one in force.
        LevelConfigFindings findings;
        const bool applied =
            !currentText.empty() && LevelConfigParser::ApplyText(levels, currentText, source, &findings);
        Conclude(downloaded, applied, findings.Warnings);
        return;
    }
    // A large text: read and checked in slices on the task runner; the main thread only puts the
    // result in force (or refuses it) when done.
    struct Reading {
        std::string text;
        std::unique_ptr<LevelConfigReader> reader;
    };
    auto job = std::make_shared<Reading>();
    job->text = std::move(currentText);
    currentText.clear();
    // The limits and rule are taken here, on the main thread; the worker reads only its copies.
    job->reader = std::make_unique<LevelConfigReader>(job->text);
    reading = Platform::Tasks().Start([job] { return job->reader->Step(); },
                                      [this, job, downloaded, source] {
                                          reading = 0;
                                          LevelConfigReader& reader = *job->reader;
                                          const bool applied = LevelConfigParser::Apply(
                                              levels, std::move(reader.Result()), reader.Error(),
                                              reader.Findings(), source);
                                          Conclude(downloaded, applied, reader.Findings().Warnings);
                                      });
}

void LevelConfigLoader::Conclude(bool downloaded, bool applied, const std::vector<std::string>& warnings) {
    // When nothing was put in force the counts are not logged.
    if (applied) {
        LevelConfigParser::LogCounts(levels);
        LevelConfigCheck::Report(warnings);
    }
    DownloadFinished.Invoke(downloaded && applied);
}
