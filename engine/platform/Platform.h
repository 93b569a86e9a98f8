#pragma once
// What the game may ask of the device it runs on: which platform it is (a desktop, or a
// phone emulated with --platform android|iphone), the system language, the local date,
// the screen density, and opening a web page in the browser.
#include <string>

namespace eng {

enum class RuntimePlatform { LinuxPlayer, Android, IPhonePlayer };

enum class SystemLanguage { English, Spanish, Catalan, Basque, French, Italian, Portuguese, Unknown };
const char* SystemLanguageName(SystemLanguage l);

struct LocalDate {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
};

class Platform {
 public:
  virtual ~Platform() = default;
  virtual RuntimePlatform platform() const = 0;
  // Android and iPhone are mobile.
  bool isMobile() const { return platform() != RuntimePlatform::LinuxPlayer; }
  virtual SystemLanguage systemLanguage() const = 0;
  virtual LocalDate Today() const = 0;
  // Dots per inch of the screen (160 is a density of 1).
  virtual float dpi() const = 0;
  // Opens an https:// address in the user's browser; anything else is refused (false).
  virtual bool OpenURL(const std::string& url) = 0;

  // The rule OpenURL applies: "https://", a host, and only the characters an address
  // may hold (no spaces, quotes, control or non-ASCII bytes; those must be %-escaped).
  // On refusal `why` (if given) says what is wrong.
  static bool IsSafeWebAddress(const std::string& url, std::string* why = nullptr);
};

const char* RuntimePlatformName(RuntimePlatform p);

}  // namespace eng
