#pragma once

#include <functional>

// Leaving a level from its panels.
// Loads the main menu, or reloads the game scene where the build has no menu scene.
void LoadMainMenu();
// Loads the active scene again by its index.
void ReloadActiveScene();

// Where the player goes on leaving the level (Home on the panels and the pause dialog, Next after a
// win): the main menu, unless a way back is set. A level opened from outside the play order (a link)
// sets one so the player returns where they came from; empty clears it.
void SetWayBack(std::function<void()> wayBack);
bool HasWayBack();
void LeaveLevel();
