#pragma once
#include <string>

#include "engine/platform/Platform.h"

namespace eng {

// The device as the player's computer reports it, through SDL: the preferred locales
// (with the LANGUAGE / LC_ALL / LC_MESSAGES / LANG variables when SDL names none), the
// local date, the screen density, and the browser for web pages. A phone can be
// emulated (--platform android|iphone) and the language forced (--lang CODE).
class DesktopPlatform : public Platform {
 public:
  struct Options {
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    std::string lang;  // a code or English name; empty: the system's language
    float dpi = 0;     // 0: ask the screen
  };
  explicit DesktopPlatform(Options options);

  RuntimePlatform platform() const override { return options_.platform; }
  // Read once, at the first call; the game never switches language while it runs.
  SystemLanguage systemLanguage() const override;
  LocalDate Today() const override;
  // The density given in the options, else the first display's (once video is up);
  // 0 when the screen does not say.
  float dpi() const override;
  // Checks the address (IsSafeWebAddress) and hands it to SDL_OpenURL, which starts
  // the desktop's opener program directly, never through a shell.
  bool OpenURL(const std::string& url) override;

  // The folder for saved data: SDL_GetPrefPath ($XDG_DATA_HOME/laberinto/ on Linux,
  // the app's internal storage on Android). Empty (with a log line) if SDL cannot say.
  static std::string UserDataFolder();
  // The folder for log files: $XDG_STATE_HOME/laberinto/ (default ~/.local/state/
  // laberinto/), created when missing; the data folder on other systems. Empty (with a
  // log line) when there is none.
  static std::string LogFolder();

 private:
  Options options_;
  mutable bool languageRead_ = false;
  mutable SystemLanguage language_ = SystemLanguage::Unknown;
};

}  // namespace eng
