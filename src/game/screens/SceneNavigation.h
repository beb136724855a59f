#pragma once

// Leaving a level from its panels.
// Loads the main menu, or reloads the game scene where the build has no menu scene.
void LoadMainMenu();
// Loads the active scene again by its index.
void ReloadActiveScene();
