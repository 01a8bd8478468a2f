#pragma once
// The game's scenes, registered with the scene manager by name.

namespace content {

inline constexpr const char* kLoadingScene = "Loading";
inline constexpr const char* kMainScene = "MainScene";

// Registers every scene of the game. Safe to call more than once.
void RegisterScenes();

}  // namespace content
