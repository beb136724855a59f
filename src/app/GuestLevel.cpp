/*
 * Swaps one outside level into the game and undoes the swap afterwards, around a single
 * process-wide State. Attach must come first; Play then saves the configuration, board shapes,
 * chosen level and random state, puts the guest's own in force and loads the game scene. Around
 * that scene's build, BeforeGameScene seeds the random source and AfterGameScene adds GuestRun.
 * Leave, or another Play, restores what was saved through PutBack. A link reaches Play through
 * Open, either at once or from the pending slot that the menu's first frame empties; a link that
 * fails leaves a notice for the menu.
 */
#include "app/GuestLevel.h"

#include <memory>
#include <utility>
#include <vector>

#include "app/Art.h"
#include "app/UiFactory.h"
#include "game/core/SceneIndex.h"
#include "game/core/Starter.h"
#include "game/screens/CustomButton.h"
#include "game/screens/LosePanel.h"
#include "game/screens/SceneNavigation.h"
#include "game/screens/WinPanel.h"
#include "logic/core/LevelSelector.h"
#include "logic/core/RunContext.h"
#include "logic/core/Settings.h"
#include "logic/levels/GameRules.h"
#include "logic/levels/Level.h"
#include "logic/levels/LevelCatalog.h"
#include "logic/persistence/Player.h"
#include "logic/rules/StarRating.h"
#include "logic/session/LevelSession.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Label.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/services/Events.h"
#include "platform/services/Log.h"
#include "platform/services/Random.h"
#include "platform/services/TextFormat.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace GuestLevel {

namespace {

// `levels` and `next` are borrowed from Attach's caller and must stay alive until Reset. The saved
// values further down mean something only while `active` is true.
struct State {
    // The launcher's levels in force and its level to play next, which a guest level replaces.
    LevelCatalog* levels = nullptr;
    LevelSelector* next = nullptr;
    bool active = false;
    LinkedLevel level;
    Origin from = Origin::Menu;
    std::optional<std::string> daily;
    // Set when the game scene is about to be built, not in Play. PutBack leaves it alone, so it
    // keeps the last run's seed after the level has ended.
    std::uint32_t playedSeed = 0;
    // What the guest level replaced, put back when it ends.
    std::shared_ptr<const LevelConfig> config;
    BoardShapes shapes;
    std::shared_ptr<Level> playerLevel;
    Random::State random;

    std::optional<std::pair<std::string, Origin>> pending;
    std::string notice;
};

State& TheState() {
    // Built at the first call, so it does not depend on the order in which other static objects
    // are set up.
    static State state;
    return state;
}

// Does nothing without an active guest level, so Play, Leave and a failed link can call it
// unconditionally, and a second call cannot restore stale values.
void PutBack() {
    State& s = TheState();
    if (!s.active) {
        return;
    }
    s.levels->Put(s.config);
    Settings::SetBoardShapes(s.shapes);
    s.next->Choose(s.playerLevel);
    // The game goes on with its own draws, as if the guest level had not been played.
    Random::RestoreState(s.random);
    SetWayBack({});
    // `level` and `from` stay as they were; Current() hides the old level by testing `active`.
    s.active = false;
    s.config.reset();
    s.playerLevel.reset();
    s.daily.reset();
}

// The page's studio, where the level came from; false where there is none (the desktop).
bool GoToStudio() {
#ifdef __EMSCRIPTEN__
    Log::Info("Back to the level studio");
    // A replaced address takes over the current history entry, so the browser's back button does
    // not return to the level.
    emscripten_run_script("location.replace(location.pathname + '?studio')");
    return true;
#else
    Log::Info("The level studio is in the page; the menu opens instead");
    return false;
#endif
}

const char* ChallengeCaption = "Challenge a friend";

// The game scene's part of a guest run: the day's best kept at a win, and "Challenge a friend" on the
// end panels.
class GuestRun : public Engine::Component {
public:
    explicit GuestRun(RunContext& run) : run(run) {}

protected:
    // The subscription is tied to this component and released in OnDestroy, so a win cannot call
    // into a component that is gone.
    void Awake() override { win = ScopedSubscription(run.Events.Win, this, &GuestRun::OnWin); }
    void Start() override {
        // Over the place the win panel keeps for "New best", which a guest level never shows; a finger high.
        if (auto* panel = Engine::FindObjectOfType<WinPanel>(true)) {
            AddChallenge(&panel->Owner(), 310);
        }
        if (auto* panel = Engine::FindObjectOfType<LosePanel>(true)) {
            AddChallenge(&panel->Owner(), 310);
        }
    }
    void OnDestroy() override { win.Reset(); }

private:
    static void AddChallenge(Engine::GameObject* panel, float y) {
        auto* button = UiFactory::AddButton<CustomButton>("Challenge", panel, {0.5f, 0}, {0, y}, {620, 140},
                                                          Art::ButtonWide, ChallengeCaption, 44);
        ListenToClicks(button, [] { ShareChallenge(); });
    }

    void OnWin() {
        const State& s = TheState();
        const auto& level = run.PlayedLevel();
        // Without a day there is nothing to record: shared levels and challenges leave here.
        if (!s.daily || !level) {
            return;
        }
        LevelSession* session = run.Container.Session;
        // The session's final score comes first; the run's score counter stands in when there is
        // no session.
        const int score = session ? session->FinalScore() : run.Info.Score->Value();
        const int stars = StarRating::ForLevel(*level).Stars(score);
        // The result decides only whether the new best is logged.
        if (Settings::Player().RecordDaily(*s.daily, stars, score)) {
            Log::Info(Platform::Format("The daily challenge of {0}: a new best of {1} stars, {2} points",
                                       *s.daily, stars, score));
        }
    }

    RunContext& run;
    ScopedSubscription win;
};

// Breaks a notice into lines of about `width` characters at its spaces.
std::vector<std::string> Lines(const std::string& text, std::size_t width) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t space = text.find(' ', at);
        if (space == std::string::npos) {
            space = text.size();
        }
        const std::string word = text.substr(at, space - at);
        // The 1 counts the joining space. With a width of 46, a line of 40 characters still takes
        // a word of 5 (40 + 1 + 5 = 46), but a word of 6 starts a new line. A word longer than the
        // width gets a line of its own, uncut.
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            lines.push_back(std::move(line));
            // A moved-from string has no guaranteed content, so it is emptied before the next word
            // is added.
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
        // After the last word `space` is the text's size, so this steps past the end and stops the
        // loop.
        at = space + 1;
    }
    if (!line.empty()) {
        lines.push_back(std::move(line));
    }
    return lines;
}

// The menu's notice of a link that could not be played, shown for a while; it also opens the link
// the game was started with, once the menu is up.
class MenuNotice : public Engine::Component {
public:
    Engine::GameObject* banner = nullptr;
    std::vector<Engine::Label*> lines;
    double showSeconds = 8;

protected:
    void Update() override {
        // Runs once, at the first frame. The link is opened before the notice is taken, because a
        // link that fails to decode writes the notice that Show then displays.
        if (!opened) {
            opened = true;
            OpenPendingLink();
            Show(TakeNotice());
        }
        // The time is subtracted only while the banner is up, since the test stops early
        // otherwise.
        if (banner && banner->ActiveSelf() && (left -= Engine::Time::DeltaTime()) <= 0) {
            banner->SetActive(false);
        }
    }

private:
    void Show(const std::string& notice) {
        if (notice.empty() || !banner) {
            return;
        }
        // Three labels are made in AddToMenu, so text beyond the third line is dropped; labels
        // without text are blanked to clear an earlier notice.
        const std::vector<std::string> words = Lines(notice, 46);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            lines[i]->SetText(i < words.size() ? words[i] : "");
        }
        banner->SetActive(true);
        left = showSeconds;
    }

    bool opened = false;
    double left = 0;
};

// `reloadMenu` is false for the pending link, where the menu is already up and shows the notice in
// the same frame. Otherwise a failure loads the menu, whose MenuNotice picks the notice up.
bool Open(std::string_view text, Origin from, bool reloadMenu) {
    LevelLink::Decoded decoded =
        LevelLink::Decode(text, Settings::GeneralConfig(), Settings::GameRules().Selection);
    if (!decoded.Level) {
        Log::Warning("The level link cannot be played: " + decoded.Error);
        TheState().notice = "This level link cannot be played: " + decoded.Error;
        // A link that fails also ends the guest level being played, before the menu opens.
        PutBack();
        if (reloadMenu) {
            LoadMainMenu();
        }
        return false;
    }
    // Warnings are logged but do not stop the level from being played.
    for (const std::string& warning : decoded.Warnings) {
        Log::Warning("The level link: " + warning);
    }
    Play(std::move(*decoded.Level), from);
    return true;
}

}  // namespace

void Attach(LevelCatalog& levels, LevelSelector& next) {
    State& s = TheState();
    s.levels = &levels;
    s.next = &next;
}

void Play(LinkedLevel level, Origin from, std::optional<std::string> dailyDate) {
    // An earlier guest level is undone first; otherwise its configuration and random state would
    // be saved below as if they were the player's.
    PutBack();
    State& s = TheState();
    if (!s.levels || !s.next) {
        Log::Error("A guest level cannot be played before the game is launched");
        return;
    }
    // The shared pointer keeps the replaced configuration alive for as long as the guest's is in
    // force.
    s.config = s.levels->Config();
    s.shapes = Settings::BoardShapes();
    s.playerLevel = s.next->Chosen();
    // Saved before the game scene is built, because BeforeGameScene reseeds the source.
    s.random = Random::SaveState();
    s.level = std::move(level);
    s.from = from;
    s.daily = std::move(dailyDate);
    s.active = true;

    s.levels->Put(s.level.Config);
    Settings::SetBoardShapes(s.level.Shapes());
    // The level receives a plain pointer to the configuration in force, so the guest's must be put
    // there first. Taking the front row relies on the configuration holding at least one level.
    auto played = std::make_shared<Level>(s.level.Config.Levels.front(), s.levels->Config().get());
    played->SetPicked(true);
    if (s.daily) {
        played->SetTitle("DAILY");
    }
    s.next->Choose(std::move(played));
    // Leaving through the way back runs the same path as Leave; PutBack clears it again so that it
    // does not outlast the guest level.
    SetWayBack([] { Leave(); });
    const std::string kind = s.daily        ? "the daily challenge of " + *s.daily
                             : s.level.Seed ? Platform::Format("a challenge, seed {0}", *s.level.Seed)
                                            : std::string("a shared level");
    Log::Info(
        Platform::Format("Playing level {0} from outside the levels in force: {1}", s.level.Row().Lvl, kind));
    Engine::SceneManager::LoadScene(static_cast<int>(SceneIndex::Game));
}

bool OpenLink(std::string_view text, Origin from) {
    return Open(text, from, true);
}

void SetPendingLink(std::string text, Origin from) {
    TheState().pending = std::make_pair(std::move(text), from);
}

void OpenPendingLink() {
    State& s = TheState();
    if (!s.pending) {
        return;
    }
    const auto [text, from] = std::move(*s.pending);
    // The slot is emptied before the link is opened, so a link is tried once, even if it fails and
    // the menu comes up again.
    s.pending.reset();
    Open(text, from, false);
}

bool Active() {
    return TheState().active;
}

const LinkedLevel* Current() {
    // The pointer leads into the shared state: the next Play or Reset changes what it shows, so it
    // should not be kept across them.
    return TheState().active ? &TheState().level : nullptr;
}

const std::optional<std::string>& DailyDate() {
    return TheState().daily;
}

std::uint32_t PlayedSeed() {
    return TheState().playedSeed;
}

// Encodes the seed that was played, not the one the level came with, so a level shared without a
// seed still yields a link to the board just seen. Empty when no guest level is active.
std::string ChallengeLink() {
    const State& s = TheState();
    if (!s.active) {
        return {};
    }
    return LevelLink::Encode(s.level.Row(), s.level.Config.Targets.front(),
                             s.level.Config.TileDistribution.front(), s.level.Shape, s.playedSeed);
}

void ShareChallenge() {
    const std::string link = ChallengeLink();
    if (link.empty()) {
        return;
    }
#ifdef __EMSCRIPTEN__
    // The link's text is base64url: nothing in it needs quoting in the script.
    const std::string script = "(function(){var url=location.origin+location.pathname+'#level=" + link +
                               "';console.log('Challenge link: '+url);"
                               "var say=function(t){if(Module.showMessage)Module.showMessage(t,0);};"
                               "if(navigator.clipboard&&navigator.clipboard.writeText){"
                               "navigator.clipboard.writeText(url).then(function(){"
                               "say('The challenge link is copied: send it to a friend.');},"
                               "function(){say('Send this link to a friend: '+url);});}"
                               "else say('Send this link to a friend: '+url);})()";
    // Writing to the clipboard ends later and may be refused; in that case, or without a
    // clipboard, the message shows the address itself for copying.
    emscripten_run_script(script.c_str());
#else
    Log::Info("Challenge a friend with this link (tumbletap --link TEXT plays it): " + link);
#endif
}

std::string TakeNotice() {
    // Reading empties the notice, so it is shown once.
    return std::exchange(TheState().notice, std::string());
}

void AddToMenu(Engine::GameObject* canvas) {
    auto* notice = canvas->AddComponent<MenuNotice>();
    Engine::GameObject* banner = UiFactory::Element("LinkNotice", canvas, {0.5f, 0}, {0, 520}, {1000, 300});
    UiFactory::AddPanelImage(banner, Platform::Color{1, 0.96f, 0.88f, 1});
    // The lines sit 80 apart around the banner's middle: offsets 80, 0 and -80.
    for (int i = 0; i < 3; ++i) {
        notice->lines.push_back(
            UiFactory::AddLabel(UiFactory::Element("Line", banner, {0.5f, 0.5f},
                                                   {0, 80.0f - 80.0f * static_cast<float>(i)}, {940, 70}),
                                "", 40, Platform::Color{0.18f, 0.13f, 0.27f, 1}));
    }
    banner->SetActive(false);
    notice->banner = banner;
}

void BeforeGameScene() {
    State& s = TheState();
    if (!s.active) {
        return;
    }
    // A challenge plays its own board; a level shared without a seed gets a board of its own each
    // time, whose seed the challenge link then carries.
    s.playedSeed = s.level.Seed ? *s.level.Seed : Random::Next();
    // Seeding has to come before the scene draws its board. Each build of the scene seeds again,
    // so replaying a challenge gives the same board.
    Random::Seed(s.playedSeed);
    Log::Info(Platform::Format("Level {0}'s board from seed {1}", s.level.Row().Lvl, s.playedSeed));
}

void AfterGameScene() {
    // The guest's part plays beside the scene's own components, on the run its starter made.
    auto* starter = Engine::FindObjectOfType<Starter>();
    // Runs after the scene's build because the run belongs to its starter; without a starter there
    // is no run to follow and nothing is added.
    if (TheState().active && starter != nullptr) {
        Engine::GameObject::Create("GuestRun")->AddComponent<GuestRun>(starter->Run());
    }
}

void Leave() {
    const State& s = TheState();
    // `active` is read before PutBack clears it. Without an active guest level this simply opens
    // the main menu.
    const bool wasActive = s.active;
    const Origin from = s.from;
    PutBack();
    if (wasActive && from == Origin::Studio && GoToStudio()) {
        return;
    }
    LoadMainMenu();
}

void Reset() {
    // The way back is held outside State, so it is cleared separately. The fresh State has no
    // attached levels, and Play refuses with an error until Attach is called again.
    SetWayBack({});
    TheState() = State{};
}

}  // namespace GuestLevel

#ifdef __EMSCRIPTEN__
extern "C" {

// The page's address changed to a level link: the page left it in window.tumbletapLink.
EMSCRIPTEN_KEEPALIVE void tt_open_page_link() {
    // Copied into a string at once, because Emscripten may reuse the returned buffer in a later
    // call.
    const std::string text =
        emscripten_run_script_string("String((window.tumbletapLink && window.tumbletapLink.text) || '')");
    const bool fromStudio =
        emscripten_run_script_int("(window.tumbletapLink && window.tumbletapLink.fromStudio) ? 1 : 0") != 0;
    GuestLevel::OpenLink(text, fromStudio ? GuestLevel::Origin::Studio : GuestLevel::Origin::Menu);
}

// The browser's back button in a level: a guest level is left (1); any other opens the pause (0).
EMSCRIPTEN_KEEPALIVE int tt_guest_back() {
    // Both must hold: an active guest level, and the game scene as the current one. In any other
    // case nothing is changed and the page gets 0.
    if (!GuestLevel::Active() ||
        Engine::SceneManager::ActiveSceneIndex() != static_cast<int>(SceneIndex::Game)) {
        return 0;
    }
    GuestLevel::Leave();
    return 1;
}

}  // extern "C"
#endif
