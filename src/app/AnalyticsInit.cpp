/*
 * Connects the game's event log to the analytics client and switches collection on once the store
 * proves writable. Awake subscribes before Start asks for the check, so events raised in between
 * wait in the client's buffer. The check's completion holds a pointer to this component, which is
 * why OnDestroy has to cancel it.
 */
#include "app/AnalyticsInit.h"

#include <cstdlib>
#include "app/AnalyticsClient.h"
#include "logic/analytics/AnalyticsLog.h"
#include "platform/engine/GameObject.h"

#include "platform/services/Json.h"
#include "platform/services/Log.h"
#include "platform/services/Resources.h"

void AnalyticsInit::Awake() {
    Engine::DontDestroyOnLoad(&Owner());
    // The upload endpoint: the "Entities/Analytics" asset, else $TUMBLETAP_ANALYTICS_URL; off by default.
    std::string url;
    if (auto json = Platform::Resources::LoadJson("Entities/Analytics")) {
        Platform::Json::ReadString(*json, "uploadUrl", url);
    }
    // A variable that is set and not empty replaces the address from the asset; an empty one
    // leaves it in place.
    if (const char* env = std::getenv("TUMBLETAP_ANALYTICS_URL"); env && *env) {
        url = env;
    }
    AnalyticsClient::Instance().SetUploadEndpoint(url);
    events = ScopedSubscription(AnalyticsLog::EventLogged,
                                [](const std::string& name) { AnalyticsClient::Instance().LogEvent(name); });
}

void AnalyticsInit::Start() {
    AnalyticsClient::Instance().CheckAndFixDependenciesAsync(
        [this](AnalyticsClient::DependencyStatus status) {
            if (status == AnalyticsClient::DependencyStatus::Available) {
                app = true;
                InitializeAnalytics();
            } else {
                Log::Error(std::string("Could not resolve all analytics dependencies: ") +
                           AnalyticsClient::ToString(status));
            }
        });
}

void AnalyticsInit::OnDestroy() {
    // The check's completion calls back into this component.
    AnalyticsClient::Instance().CancelDependencyCheck();
}

void AnalyticsInit::InitializeAnalytics() {
    Log::Info("Analytics collection enabled");
    AnalyticsClient::Instance().SetAnalyticsCollectionEnabled(true);
    // Needed even when no event was buffered: it posts lines that an earlier run stored but did
    // not send.
    AnalyticsClient::Instance().Upload();
}

void StatsServiceInit::Start() {
    StatsClient::Initialize();
}
