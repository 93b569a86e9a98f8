/*
 * Answers questions about the computer from the options first, then from SDL, the C library or the
 * environment. The language is kept after the first call, while the date and density are worked
 * out anew each time. A page that cannot be opened or a folder that cannot be had is logged and
 * returned as false or an empty string.
 */
#include "engine/platform/DesktopPlatform.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/LanguageCodes.h"
#include "engine/platform/SdlDevice.h"

namespace eng {

DesktopPlatform::DesktopPlatform(Options options) : options_(std::move(options)) {}

SystemLanguage DesktopPlatform::systemLanguage() const {
  if (languageRead_) return language_;
  // Set before the lookup, so that an Unknown result is kept too and not looked up again.
  languageRead_ = true;
  // A forced language that FromCode does not recognise gives Unknown; the system's locales are not
  // consulted then.
  if (!options_.lang.empty()) {
    language_ = LanguageCodes::FromCode(options_.lang);
    return language_;
  }
  const std::vector<std::string> preferred = SdlDevice::PreferredLocales();
  language_ = LanguageCodes::Detect(preferred, [](const char* name) { return std::getenv(name); });
  return language_;
}

LocalDate DesktopPlatform::Today() const {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  // std::tm counts years from 1900 and months from 0: 124 and 2 become 2024 and 3.
  return LocalDate{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

float DesktopPlatform::dpi() const {
  if (options_.dpi > 0) return options_.dpi;
  return SdlDevice::DisplayDpi();
}

bool DesktopPlatform::OpenURL(const std::string& url) {
  std::string why;
  if (!IsSafeWebAddress(url, &why)) {
    Log::Warning("Not opening the web page: " + why + ".");
    return false;
  }
  if (!SdlDevice::OpenUrl(url, &why)) {
    Log::Warning("Cannot open the web page " + url + ": " + why);
    return false;
  }
  return true;
}

std::string DesktopPlatform::UserDataFolder() {
  std::string why;
  std::string folder = SdlDevice::PrefPath(&why);
  if (folder.empty()) Log::Error("Cannot find the folder for saved data: " + why + "; use --data-dir DIR.");
  return folder;
}

}  // namespace eng

namespace eng {

std::string DesktopPlatform::LogFolder() {
#if defined(__linux__) && !defined(__ANDROID__)
  std::string base;
  // A relative path is passed over, since the folder would then depend on the working directory.
  if (const char* state = std::getenv("XDG_STATE_HOME"); state && state[0] == '/') {
    base = state;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = std::string(home) + "/.local/state";
  } else {
    Log::Warning("No folder for log files: neither XDG_STATE_HOME nor HOME is set.");
    return "";
  }
  std::string folder = base + "/laberinto/";
  std::string partial;
  // mkdir makes one level at a time, so each prefix is tried in turn: "/h/s/laberinto/" tries "/",
  // "/h", "/h/s" and "/h/s/laberinto". The closing slash is what brings in the last level.
  for (size_t pos = 1; pos != std::string::npos; pos = folder.find('/', pos + 1)) {
    partial = folder.substr(0, pos);
    if (!partial.empty() && ::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
      Log::Warning("Cannot create the folder for log files " + partial + ": " + std::strerror(errno));
      return "";
    }
  }
  return folder;
#else
  return UserDataFolder();
#endif
}

}  // namespace eng
