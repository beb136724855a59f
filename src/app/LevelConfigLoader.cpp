#include "app/LevelConfigLoader.h"

#include "logic/levels/LevelConfigParser.h"
#include "platform/engine/GameObject.h"
#include "platform/services/HttpAddress.h"
#include "platform/services/HttpClient.h"
#include "platform/services/Log.h"
#include "platform/services/Resources.h"

void LevelConfigLoader::Awake() {
    Engine::DontDestroyOnLoad(&Owner());
    DownloadLevelsConfig();
}

void LevelConfigLoader::DownloadLevelsConfig() {
    // Step one, at once: the shipped configuration is in force before anything reads it.
    std::string error;
    currentText = Platform::Resources::LoadText("LevelsConfig", &error).value_or(std::string());
    if (currentText.empty()) {
        Log::Error("The shipped levels configuration is missing: " + error);
    } else {
        LevelConfigParser::ApplyText(currentText, "the shipped LevelsConfig");
    }

    const std::string& url = LevelConfigParser::levelsConfigURL;
    Platform::HttpClient* client = Platform::HttpClient::Installed();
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
    // A text that is not a configuration (or has no levels) leaves the one in force; then the
    // counts are not logged.
    const bool applied =
        !currentText.empty() &&
        LevelConfigParser::ApplyText(currentText, downloaded ? "the download" : "the shipped LevelsConfig");
    if (applied) {
        LevelConfigParser::LogCounts();
    }
    request.reset();
    if (OnDownloadFinished) {
        OnDownloadFinished(downloaded && applied);
    }
}
