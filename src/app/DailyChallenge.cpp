#include "app/DailyChallenge.h"

#include <ctime>
#include <memory>

#include "DailyCheck.h"
#include "app/Art.h"
#include "app/GuestLevel.h"
#include "app/UiFactory.h"
#include "game/screens/CustomButton.h"
#include "logic/core/Settings.h"
#include "logic/levels/GameRules.h"
#include "logic/persistence/Player.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Label.h"
#include "platform/services/Log.h"
#include "platform/services/TextFormat.h"

namespace DailyChallenge {

namespace {

std::optional<std::string>& TodayOverride() {
    static std::optional<std::string> date;
    return date;
}

// Keeps the simulator's playouts out of the game's log while the day's level is measured.
class QuietLog : public Platform::LogSink {
public:
    void Write(Platform::LogLevel, std::string_view) override {}
};

const Platform::Color Ink{0.18f, 0.13f, 0.27f, 1};

// The menu's entry: its button opens today's level. Making the level takes a moment the first time
// in a day, so the button says so for a frame before the check runs.
class DailyEntry : public Engine::Component {
public:
    CustomButton* button = nullptr;
    Engine::Label* caption = nullptr;
    Engine::Label* best = nullptr;

protected:
    void Awake() override {
        ListenToClicks(button, [this] {
            if (waitFrames < 0) {
                waitFrames = 1;
                if (caption) {
                    caption->SetText("Preparing...");
                }
            }
        });
    }
    void Start() override {
        if (best) {
            best->SetText(BestText());
        }
    }
    void Update() override {
        if (waitFrames < 0 || waitFrames-- > 0) {
            return;
        }
        std::string error;
        std::optional<LinkedLevel> level = TodaysLevel(&error);
        if (!level) {
            Log::Error("The daily challenge of " + Today() + " cannot be made: " + error);
            if (caption) {
                caption->SetText("Not today");
            }
            return;
        }
        GuestLevel::Play(std::move(*level), GuestLevel::Origin::Menu, Today());
    }

private:
    // Frames to wait before the level is made; -1: not asked for.
    int waitFrames = -1;
};

}  // namespace

std::string Today() {
    if (TodayOverride()) {
        return *TodayOverride();
    }
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[16];
    std::strftime(text, sizeof(text), "%Y-%m-%d", &utc);
    return text;
}

void SetToday(std::optional<std::string> date) {
    TodayOverride() = std::move(date);
}

std::optional<LinkedLevel> TodaysLevel(std::string* error) {
    const std::string date = Today();
    const GeneralConfig& limits = Settings::GeneralConfig();
    const SelectionType rule = Settings::GameRules().Selection;
    if (const auto& kept = Settings::Player().Daily(); kept && kept->Date == date) {
        LevelLink::Decoded decoded = LevelLink::Decode(kept->Link, limits, rule);
        if (decoded.Level) {
            return std::move(decoded.Level);
        }
        Log::Warning("The kept daily challenge of " + date + " cannot be read (" + decoded.Error +
                     "); it is made again");
    }
    Sim::DailyResult daily;
    {
        const auto previous = Log::SetSink(std::make_shared<QuietLog>());
        daily = Sim::MakeDaily(date);
        Log::SetSink(previous);
    }
    if (!daily.Level) {
        *error = daily.Error;
        return std::nullopt;
    }
    const LinkedLevel& level = *daily.Level;
    Log::Info(Platform::Format("The daily challenge of {0} is made: {1} moves, pass rate {2} %", date,
                               level.Row().Moves, static_cast<int>(daily.PassRate * 100.0 + 0.5)));
    Settings::Player().KeepDaily(
        date, LevelLink::Encode(level.Row(), level.Config.Targets.front(),
                                level.Config.TileDistribution.front(), level.Shape, level.Seed));
    return std::move(daily.Level);
}

std::string BestText() {
    const auto& kept = Settings::Player().Daily();
    if (!kept || kept->Date != Today()) {
        return "A new level every day";
    }
    if (!kept->Won()) {
        return "Not won yet today";
    }
    return Platform::Format("Best today: {0} {1}, {2}", kept->Stars, kept->Stars == 1 ? "star" : "stars",
                            kept->Score);
}

void AddToMenu(Engine::GameObject* canvas) {
    // From the centre, as the map and the logo are, so a taller screen keeps it under the name.
    auto* button = UiFactory::AddButton<CustomButton>("Daily", canvas, {0.5f, 0.5f}, {300, 660}, {460, 170},
                                                      Art::ButtonWide, "");
    button->AccessibleName = "Daily challenge";
    auto* entry = button->Owner().AddComponent<DailyEntry>();
    entry->button = button;
    entry->caption = UiFactory::AddLabel(
        UiFactory::Element("DailyCaption", &button->Owner(), {0.5f, 0.5f}, {0, 28}, {440, 70}),
        "Daily challenge", 44, Ink);
    entry->best = UiFactory::AddLabel(
        UiFactory::Element("DailyBest", &button->Owner(), {0.5f, 0.5f}, {0, -36}, {440, 50}), "", 37, Ink);
}

}  // namespace DailyChallenge
