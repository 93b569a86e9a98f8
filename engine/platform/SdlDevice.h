#pragma once
// What the player's computer says about itself through SDL, for DesktopPlatform: the
// preferred locales, the first display's density, the browser and the folder for saved
// data. The one file of the platform that speaks to SDL.
#include <string>
#include <vector>

namespace eng::SdlDevice {

// Locale codes in the order of preference ("es_ES", "en"); empty when SDL names none.
std::vector<std::string> PreferredLocales();
// The first display's density once video is up; 0 when it does not say.
float DisplayDpi();
// Hands the address to SDL_OpenURL, which starts the desktop's opener program directly,
// never through a shell. False with SDL's reason in `error`.
bool OpenUrl(const std::string& url, std::string* error);
// SDL_GetPrefPath for the game; empty with SDL's reason in `error`.
std::string PrefPath(std::string* error);

}  // namespace eng::SdlDevice
