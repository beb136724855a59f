#include "app/DailyChallenge.h"

#include <cstdlib>
#include <ctime>
#include <memory>
#include <sstream>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

#include "DailyCheck.h"
#include "app/Art.h"
#include "app/GuestLevel.h"
#include "app/UiFactory.h"
#include "game/screens/CustomButton.h"
#include "logic/core/Settings.h"
#include "logic/levels/DailyLevel.h"
#include "logic/levels/GameRules.h"
#include "logic/levels/LevelLink.h"
#include "logic/persistence/Player.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Label.h"
#include "platform/services/Log.h"
#include "platform/services/MainThread.h"
#include "platform/services/TaskRunner.h"
#include "platform/services/TextFormat.h"

namespace DailyChallenge {

namespace {

std::optional<std::string>& TodayOverride() {
    static std::optional<std::string> date;
    return date;
}

Platform::TaskRunner*& MakingRunner() {
    static Platform::TaskRunner* runner = nullptr;
    return runner;
}

const Platform::Color Ink{0.18f, 0.13f, 0.27f, 1};

std::string LinkOf(const LinkedLevel& level) {
    return LevelLink::Encode(level.Row(), level.Config.Targets.front(), level.Config.TileDistribution.front(),
                             level.Shape, level.Seed);
}

// The level kept for `date` earlier that day, when it still reads.
std::optional<LinkedLevel> KeptLevel(const std::string& date) {
    const auto& kept = Settings::Player().Daily();
    if (!kept || kept->Date != date) {
        return std::nullopt;
    }
    LevelLink::Decoded decoded =
        LevelLink::Decode(kept->Link, Settings::GeneralConfig(), Settings::GameRules().Selection);
    if (!decoded.Level) {
        Log::Warning("The kept daily challenge of " + date + " cannot be read (" + decoded.Error +
                     "); it is made again");
    }
    return std::move(decoded.Level);
}

// Keeps the level made for `date` in the player's progress, by the link it was made with.
void Keep(const std::string& date, const LinkedLevel& level, int passPercent, const std::string& link) {
    Log::Info(Platform::Format("The daily challenge of {0} is made: {1} moves, pass rate {2} %", date,
                               level.Row().Moves, passPercent));
    Settings::Player().KeepDaily(date, link);
}

int Percent(double rate) {
    return static_cast<int>(rate * 100.0 + 0.5);
}

#ifdef __EMSCRIPTEN__
// The page's worker (Module.dailyInWorker, simulate.js) makes the day's level with the level studio's
// module, off the page's thread: what `tumbletap-sim --daily` prints. False when the page has none.
bool StartWorker(const std::string& date) {
    std::string error;
    if (!DailyLevel::DateSeed(date, &error)) {
        return false;  // the making on this thread says why; only a real date goes into the script
    }
    const char* rules = Settings::GameRules().Selection == SelectionType::BlastTap ? "blast" : "tap";
    const std::string script = "Module.dailyInWorker?Module.dailyInWorker('" + date + "','" + rules + "'):0";
    return emscripten_run_script_int(script.c_str()) != 0;
}

// The worker's answer: "" while it works, "made\n" and what it printed, or "failed " and why.
std::string WorkerAnswer() {
    return emscripten_run_script_string(
        "Module.dailyAnswer?Module.dailyAnswer():'failed the page has no worker'");
}

void StopWorker() {
    emscripten_run_script("if(Module.dailyCancel)Module.dailyCancel()");
}

// The level in what the worker printed (its "link" and "pass rate" lines), read with this game's
// limits and rules; only the level of `date` is taken.
std::optional<LinkedLevel> FromWorker(const std::string& date, const std::string& printed, std::string* link,
                                      int* percent, std::string* error) {
    std::istringstream lines(printed);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("link ", 0) == 0) {
            *link = line.substr(5);
        } else if (line.rfind("pass rate ", 0) == 0) {
            *percent = std::atoi(line.c_str() + 10);
        }
    }
    LevelLink::Decoded decoded =
        LevelLink::Decode(*link, Settings::GeneralConfig(), Settings::GameRules().Selection);
    if (!decoded.Level) {
        *error = link->empty() ? "no link in its answer" : decoded.Error;
        return std::nullopt;
    }
    const auto seed = DailyLevel::DateSeed(date, error);
    if (!seed || decoded.Level->Row().Lvl != static_cast<std::int32_t>(*seed)) {
        *error = "its level is not the one of " + date;
        return std::nullopt;
    }
    return std::move(decoded.Level);
}
#endif

// The menu's entry: its button opens today's level. The first time in a day the level is made
// first, which takes a moment: the button says so meanwhile, and the menu goes on.
class DailyEntry : public Engine::Component {
public:
    CustomButton* button = nullptr;
    Engine::Label* caption = nullptr;
    Engine::Label* best = nullptr;

protected:
    void Awake() override {
        ListenToClicks(button, [this] {
            if (state == State::Idle) {
                state = State::Asked;
                waitFrames = 1;
                SetCaption("Making today's level");
            }
        });
    }
    void Start() override {
        if (best) {
            best->SetText(BestText());
        }
    }
    void Update() override {
        if (state == State::Asked && waitFrames-- <= 0) {
            Begin();
        }
#ifdef __EMSCRIPTEN__
        if (state == State::Worker) {
            PollWorker();
        }
#endif
    }
    void OnDestroy() override {
        if (job != 0 && MakingRunner()) {
            MakingRunner()->Cancel(job);
        }
#ifdef __EMSCRIPTEN__
        if (state == State::Worker) {
            StopWorker();
        }
#endif
    }

private:
    enum class State { Idle, Asked, Worker, Making, Playing };

    void SetCaption(const std::string& text) {
        if (caption) {
            caption->SetText(text);
        }
    }

    void Begin() {
        date = Today();
        if (std::optional<LinkedLevel> kept = KeptLevel(date)) {
            Play(std::move(*kept));
            return;
        }
#ifdef __EMSCRIPTEN__
        if (StartWorker(date)) {
            state = State::Worker;
            return;
        }
#endif
        MakeHere();
    }

    // On the game's thread: at once without a runner, else a playout a step on the runner.
    void MakeHere() {
        Platform::TaskRunner* runner = MakingRunner();
        if (!runner) {
            Made(Sim::MakeDaily(date));
            return;
        }
        state = State::Making;
        auto maker = std::make_shared<Sim::DailyMaker>(date);
        job = runner->Start([maker] { return maker->Step(); },
                            [this, maker] {
                                job = 0;
                                Made(maker->Take());
                            });
    }

#ifdef __EMSCRIPTEN__
    void PollWorker() {
        const std::string answer = WorkerAnswer();
        if (answer.empty()) {
            return;
        }
        std::string why = answer.rfind("failed ", 0) == 0 ? answer.substr(7) : answer;
        if (answer.rfind("made\n", 0) == 0) {
            std::string link;
            int percent = 0;
            if (std::optional<LinkedLevel> level =
                    FromWorker(date, answer.substr(5), &link, &percent, &why)) {
                Keep(date, *level, percent, link);
                Play(std::move(*level));
                return;
            }
            why = "its level cannot be read: " + why;
        }
        Log::Info("The daily challenge is made on the page's thread: the worker did not make it (" + why +
                  ")");
        MakeHere();
    }
#endif

    void Made(Sim::DailyResult daily) {
        if (!daily.Level) {
            Log::Error("The daily challenge of " + date + " cannot be made: " + daily.Error);
            SetCaption("Not today");
            state = State::Idle;  // another tap tries again
            return;
        }
        Keep(date, *daily.Level, Percent(daily.PassRate), LinkOf(*daily.Level));
        Play(std::move(*daily.Level));
    }

    void Play(LinkedLevel level) {
        state = State::Playing;
        GuestLevel::Play(std::move(level), GuestLevel::Origin::Menu, date);
    }

    State state = State::Idle;
    // Frames the caption shows before the making starts.
    int waitFrames = 0;
    std::string date;
    Platform::TaskRunner::TaskId job = 0;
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

void MakeOn(Platform::TaskRunner* runner) {
    MakingRunner() = runner;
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

#ifdef __EMSCRIPTEN__
// The page's daily worker has answered (simulate.js): a menu at rest draws no frames, so one is asked
// for to take the answer.
extern "C" EMSCRIPTEN_KEEPALIVE void tt_daily_answered() {
    Platform::MainThread::Wake();
}
#endif
