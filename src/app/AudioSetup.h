#pragma once

// The long-lived sound handler with its two players, made once per process (in the loading scene,
// or by the first scene that needs it when the game starts elsewhere).
namespace AudioSetup {

void EnsureHandler();

inline constexpr float MusicVolume = 0.35f;

}  // namespace AudioSetup
