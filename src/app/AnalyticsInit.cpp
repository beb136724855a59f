#include "app/AnalyticsInit.h"

#include "app/AnalyticsClient.h"
#include "app/AnalyticsLog.h"
#include "platform/engine/GameObject.h"
#include "platform/services/Log.h"

void AnalyticsInit::Awake() {
    Engine::DontDestroyOnLoad(&Owner());
    AnalyticsLog::SetSink([](const std::string& name) { AnalyticsClient::Instance().LogEvent(name); });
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

void AnalyticsInit::Update() {
    AnalyticsClient::Instance().Poll();
}

void AnalyticsInit::InitializeAnalytics() {
    Log::Info("Analytics collection enabled");
    AnalyticsClient::Instance().SetAnalyticsCollectionEnabled(true);
}

void StatsServiceInit::Start() {
    StatsClient::Initialize();
}
