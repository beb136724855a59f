#pragma once

// The banner that tells the player, once per run, that progress could not be saved.
namespace SaveNotice {

// Creates the long-lived notice unless one exists (the loading scene makes it; a scene started
// directly makes its own).
void Ensure();

}  // namespace SaveNotice
