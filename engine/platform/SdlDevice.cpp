/*
 * Wraps SDL calls so that callers get plain C++ values: what SDL allocates is copied into strings
 * and freed here, and failures come back as empty, 0 or false.
 */
#include "engine/platform/SdlDevice.h"

#include <SDL.h>

namespace eng::SdlDevice {

std::vector<std::string> PreferredLocales() {
  std::vector<std::string> preferred;
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    // The array ends with an entry whose language is null. The country may be null too: "es" with
    // "ES" gives "es_ES", "en" alone stays "en".
    for (SDL_Locale* l = locales; l->language; ++l) {
      std::string code = l->language;
      if (l->country) code += std::string("_") + l->country;
      preferred.push_back(code);
    }
    SDL_free(locales);
  }
  return preferred;
}

float DisplayDpi() {
  float ddpi = 0;
  if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) == 0 && ddpi > 0) return ddpi;
  return 0;
}

bool OpenUrl(const std::string& url, std::string* error) {
  if (SDL_OpenURL(url.c_str()) == 0) return true;
  if (error) *error = SDL_GetError();
  return false;
}

std::string PrefPath(std::string* error) {
  char* p = SDL_GetPrefPath("", "laberinto");
  if (!p) {
    if (error) *error = SDL_GetError();
    return "";
  }
  std::string folder = p;
  SDL_free(p);
  return folder;
}

}  // namespace eng::SdlDevice
