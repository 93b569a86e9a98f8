/*
 * Gives enum values their fixed names and judges web addresses by their text alone, without
 * opening or resolving anything. The address check runs in stages and stops at the first failure:
 * scheme, length, allowed characters, % escapes, then the host. The host comes last because it is
 * cut out by position, which needs the scheme to be in place.
 */
#include "engine/platform/Platform.h"

#include <cctype>
#include <string_view>

namespace eng {

const char* SystemLanguageName(SystemLanguage l) {
  switch (l) {
    case SystemLanguage::English:
      return "English";
    case SystemLanguage::Spanish:
      return "Spanish";
    case SystemLanguage::Catalan:
      return "Catalan";
    case SystemLanguage::Basque:
      return "Basque";
    case SystemLanguage::French:
      return "French";
    case SystemLanguage::Italian:
      return "Italian";
    case SystemLanguage::Portuguese:
      return "Portuguese";
    case SystemLanguage::Unknown:
      return "Unknown";
  }
  // Reached only by a value outside the enumerators, such as one cast from an integer.
  return "Unknown";
}

const char* RuntimePlatformName(RuntimePlatform p) {
  switch (p) {
    case RuntimePlatform::LinuxPlayer:
      return "linux";
    case RuntimePlatform::Android:
      return "android";
    case RuntimePlatform::IPhonePlayer:
      return "iphone";
  }
  return "linux";
}

bool Platform::IsSafeWebAddress(const std::string& url, std::string* why) {
  auto refuse = [&](const char* reason) {
    if (why) *why = reason;
    return false;
  };
  constexpr std::string_view scheme = "https://";
  // Must come before the loop, which reads the first eight characters without checking the length.
  if (url.size() < scheme.size()) return refuse("not an https:// address");
  for (size_t i = 0; i < scheme.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return refuse("not an https:// address");
  if (url.size() > 2048) return refuse("the address is too long");
  // Characters allowed in an address: unreserved, reserved and the % of escapes.
  static constexpr std::string_view allowed = "-._~:/?#[]@!$&'()*+,;=%";
  for (unsigned char c : url) {
    if (!std::isalnum(c) && allowed.find(static_cast<char>(c)) == std::string_view::npos)
      return refuse("the address holds characters that must be escaped");
  }
  for (size_t i = 0; i < url.size(); ++i) {
    if (url[i] != '%') continue;
    // Both digits must lie inside the text: in 10 characters, a % at index 8 gives 8 + 2 >= 10 and
    // is refused.
    if (i + 2 >= url.size() || !std::isxdigit(static_cast<unsigned char>(url[i + 1])) ||
        !std::isxdigit(static_cast<unsigned char>(url[i + 2])))
      return refuse("the address holds a broken % escape");
  }
  std::string_view rest = std::string_view(url).substr(scheme.size());
  std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
  // Drops everything up to the last @ but keeps a port: "user@host:80" becomes "host:80", so a
  // leading ':' below means a port without a host.
  if (size_t at = host.rfind('@'); at != std::string_view::npos) host = host.substr(at + 1);
  if (host.empty() || host.front() == ':' || host.front() == '.') return refuse("the address has no host");
  return true;
}

}  // namespace eng
