#pragma once
// The game's name and version as shown to the player.
namespace game {
const char* GameTitle();
const char* GameVersion();
}  // namespace game
