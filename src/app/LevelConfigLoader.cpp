#include "app/LevelConfigLoader.h"

#include "logic/levels/LevelConfigParser.h"
#include "platform/engine/GameObject.h"
#include "platform/services/HttpRequest.h"
#include "platform/services/Log.h"
#include "platform/services/Resources.h"

bool LevelConfigLoader::IsAllowedAddress(const std::string& url) {
    if (url.rfind("https://", 0) == 0) {
        return true;
    }
    constexpr std::string_view plain = "http://";
    if (url.rfind(plain, 0) != 0) {
        return false;
    }
    // Plain HTTP only to this computer: the host part, without user information and port.
    std::string_view authority = std::string_view(url).substr(plain.size());
    authority = authority.substr(0, authority.find_first_of("/?#"));
    if (const size_t at = authority.rfind('@'); at != std::string_view::npos) {
        authority = authority.substr(at + 1);
    }
    std::string_view host = authority;
    if (!host.empty() && host.front() == '[') {
        host = host.substr(0, host.find(']') == std::string_view::npos ? host.size() : host.find(']') + 1);
    } else {
        host = host.substr(0, host.find(':'));
    }
    return Platform::IsLoopbackHost(host);
}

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
    if (!IsAllowedAddress(url)) {
        Log::Warning("The levels address is not HTTPS and is not fetched: " + url);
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
    DownloadFinished.Invoke(downloaded && applied);
}
