#pragma once

#include <optional>
#include <string>

namespace Engine {
class GameObject;
}
namespace Platform {
class TaskRunner;
}

// The daily challenge: the level of the calendar day (UTC), the same for every player, made once a
// day by the simulator's check and kept in the player's progress with the day's best result, played
// as a guest level from the menu.
namespace DailyChallenge {

// Today's date, "YYYY-MM-DD" (UTC), or the date set in its place (tests).
std::string Today();
void SetToday(std::optional<std::string> date);

// Where the day's level is made when Daily is tapped and it is not kept yet. Nothing (the default:
// headless runs and tests) makes it on the game's thread in the frame after the tap. A runner makes
// it a playout a step, on its worker or in slices of the page's frames, while the menu goes on; the
// page asks a Web Worker first and uses the runner when the worker cannot make it.
void MakeOn(Platform::TaskRunner* runner);
// What the menu says under the entry: today's best, or that it is not won yet.
std::string BestText();

// The menu's entry (the button "Daily"), over the map's top right corner.
void AddToMenu(Engine::GameObject* canvas);

}  // namespace DailyChallenge
