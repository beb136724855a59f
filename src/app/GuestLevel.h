#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "logic/levels/LevelLink.h"

class LevelCatalog;
class LevelSelector;

namespace Engine {
class GameObject;
}

// A guest level: one level from outside the configuration in force (a link's, the day's), played in
// the game scene out of the play order, as a picked level is (the progress, the play order and the
// analytics stay as they were). For its run its one-level configuration and its board shapes are in
// force and the game random source is seeded with its seed, so a challenge gives everyone the same
// board; leaving it (Home, Next after a win, the page's back) puts back what was in force and goes
// where the player came from.
namespace GuestLevel {

enum class Origin {
    Menu,
    // The page's level studio (`?studio`); elsewhere the menu.
    Studio,
};

// Plays `level` from the next frame on. `dailyDate` names the day whose level it is: its wins are
// kept as the day's best.
void Play(LinkedLevel level, Origin from, std::optional<std::string> dailyDate = std::nullopt);
// Decodes a link's text and plays its level. A damaged link is logged with the decoder's reason,
// shown in the menu's notice, and the menu opens; false then.
bool OpenLink(std::string_view text, Origin from);
// A link to open as soon as the menu is up (the launch option, the page's address).
void SetPendingLink(std::string text, Origin from);
// Opens the pending link, if there is one (the menu calls it when it is built).
void OpenPendingLink();

// Whether a guest level is in force, and which.
bool Active();
const LinkedLevel* Current();
const std::optional<std::string>& DailyDate();
// The seed the current run's board was drawn from.
std::uint32_t PlayedSeed();
// The challenge link of the level being played: its text with the seed that was played.
std::string ChallengeLink();
// Gives the challenge link to the player: the clipboard on the page (and its console), the log on the
// desktop.
void ShareChallenge();

// The notice the menu shows once (a damaged link), then empty.
std::string TakeNotice();
// The menu's part: it opens the pending link at its first frame and shows the notice.
void AddToMenu(Engine::GameObject* canvas);

// The launcher's levels in force and level to play next, which a guest level replaces while it is
// played and puts back when it is left (the launcher's start attaches its own; Reset forgets them).
void Attach(LevelCatalog& levels, LevelSelector& next);

// The game scene's builder calls these around the scene's own build.
void BeforeGameScene();
void AfterGameScene();

// Puts back what the guest level replaced and goes back where the player came from.
void Leave();
// Forgets everything, putting nothing back (the launcher's shutdown: a new start).
void Reset();

}  // namespace GuestLevel
