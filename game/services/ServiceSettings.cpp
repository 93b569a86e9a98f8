/*
 * Finds, reads and checks the settings text. FindFile takes the first regular file among
 * SearchPaths, Load reads a file whole and hands its text to Parse, and Parse goes line by line,
 * passing addresses to CheckUrl and codes to AllOf before it stores them. A refused line adds a
 * Problem and leaves its field as it was, so the remaining lines still count.
 */
#include "game/services/ServiceSettings.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/OutsideText.h"

namespace game {

namespace {

// The '\r' is dropped too, so a file with Windows line ends parses like any other.
std::string_view Trim(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
  return s.substr(b, e - b);
}

bool IsAlnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }
bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// An empty text fails although no character in it breaks the predicate, and so does one over 128
// characters; a code that passes is therefore never empty.
template <class Pred>
bool AllOf(std::string_view s, Pred p) {
  if (s.empty() || s.size() > 128) return false;
  for (char c : s)
    if (!p(c)) return false;
  return true;
}

// Characters an address may hold (no spaces, quotes or controls).
bool UrlChar(char c) {
  // The casts matter where char is signed: a byte of 128 or more would be negative there. Such
  // bytes are refused, so an address has to be plain ASCII.
  if (static_cast<unsigned char>(c) <= 32 || static_cast<unsigned char>(c) >= 127) return false;
  return c != '"' && c != '<' && c != '>' && c != '\\' && c != '^' && c != '`' && c != '{' && c != '|' && c != '}';
}

}  // namespace

// Checks the characters, then the scheme, then the host without its port. `warning` must not be
// null; it is cleared first and set only for plain http to a loopback host. With the host part
// [::1]:8080 the name becomes ::1, which passes over http with the warning.
std::string ServiceSettings::CheckUrl(std::string_view url, bool* warning) {
  *warning = false;
  for (char c : url)
    if (!UrlChar(c)) return "an address holds no spaces, quotes or control characters";
  std::string_view rest;
  bool https = false;
  // The comparison is exact, so a scheme in capitals is refused.
  if (url.substr(0, 8) == "https://") {
    https = true;
    rest = url.substr(8);
  } else if (url.substr(0, 7) == "http://") {
    rest = url.substr(7);
  } else {
    return "the address must start with https://";
  }
  // With none of the three characters present, find_first_of gives npos and the whole rest is the
  // host.
  std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
  // What stands before an '@' is login data, not the host. For user:pw@host the cut at the last
  // ':' below would take "user" as the name.
  if (host.find('@') != std::string_view::npos) return "the address must not carry a user name or password";
  // Drop the port: after the closing bracket of [::1], or after the last ':'.
  std::string_view name = host;
  if (!name.empty() && name.front() == '[') {
    size_t close = name.find(']');
    if (close == std::string_view::npos) return "the address has a broken host";
    // In "[::1]" the closing bracket is at index 4, so 3 characters are taken from index 1.
    name = name.substr(1, close - 1);
  } else if (size_t colon = name.rfind(':'); colon != std::string_view::npos) {
    name = name.substr(0, colon);
  }
  if (name.empty()) return "the address has no host";
  if (https) return {};
  if (name == "127.0.0.1" || name == "::1" || name == "localhost") {
    *warning = true;
    return {};
  }
  return "plain http is only for a server on this machine (127.0.0.1, ::1, localhost); use https";
}

ServiceSettings ServiceSettings::Parse(std::string_view text, const std::string& source,
                                       std::vector<Problem>* problems) {
  ServiceSettings out;
  out.source = source;
  // Holds the keys whose value was accepted, which is what makes the first good line win.
  std::vector<std::string> seen;
  // `problems` may be null; the settings are then parsed without reporting.
  auto report = [&](int line, const std::string& what, bool warning = false) {
    if (problems) problems->push_back({source + ":" + std::to_string(line) + ": " + what, warning});
  };
  int lineNo = 0;
  size_t pos = 0;
  // The bound includes text.size() so that an empty text, or what follows a final newline, gets
  // one last pass. For "a=1\n" the first pass ends with pos at 4, and the second finds an empty
  // line and stops.
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = Trim(text.substr(pos, end - pos));
    pos = end + 1;
    ++lineNo;
    if (line.empty() || line.front() == '#') {
      if (end == text.size()) break;
      continue;
    }
    // Only the first '=' splits the line, so a value may hold more of them, as an address with a
    // query does.
    size_t eq = line.find('=');
    if (eq == std::string_view::npos) {
      report(lineNo, "not a 'key = value' line");
    } else {
      std::string key(Trim(line.substr(0, eq)));
      std::string_view value = Trim(line.substr(eq + 1));
      bool known = key == "leaderboard_url" || key == "leaderboard_private_code" || key == "leaderboard_public_code" ||
                   key == "privacy_policy_url";
      if (key.empty()) {
        report(lineNo, "no key before '='");
      } else if (!known) {
        report(lineNo, "unknown key " + eng::Quoted(key));
      } else if (std::find(seen.begin(), seen.end(), key) != seen.end()) {
        report(lineNo, key + " is set twice; the first one is used");
      } else {
        // A value that is refused does not count as set: a later good line is used.
        if (key == "leaderboard_url" || key == "privacy_policy_url") {
          bool warning = false;
          std::string why = CheckUrl(value, &warning);
          // The length test keeps size() - 4 from wrapping round below zero, which would make
          // substr throw.
          if (why.empty() && key == "leaderboard_url" && (value.size() < 4 || value.substr(value.size() - 4) != "/lb/"))
            why = "the leaderboard's address must end in /lb/";
          if (!why.empty()) {
            report(lineNo, key + ": " + why);
          } else {
            seen.push_back(key);
            if (warning) report(lineNo, key + ": plain http to a server on this machine", true);
            (key == "leaderboard_url" ? out.leaderboardUrl : out.privacyPolicyUrl) = std::string(value);
          }
        } else if (key == "leaderboard_private_code") {
          // The value itself is never repeated in a message.
          if (AllOf(value, IsAlnum)) {
            seen.push_back(key);
            out.privateCode = std::string(value);
          } else
            report(lineNo, "leaderboard_private_code must be letters and digits (1 to 128 of them)");
        } else {
          // The public code is the one known key left for this branch; a key added to `known`
          // needs a branch of its own before it.
          if (AllOf(value, IsHex)) {
            seen.push_back(key);
            out.publicCode = std::string(value);
          } else
            report(lineNo, "leaderboard_public_code must be hexadecimal digits (1 to 128 of them)");
        }
      }
    }
    if (end == text.size()) break;
  }
  return out;
}

// The result tells only whether the file could be read: refused lines still give true. On false,
// *out is left untouched.
bool ServiceSettings::Load(const std::string& path, ServiceSettings* out, std::vector<Problem>* problems,
                           std::string* error) {
  std::string text;
  if (!eng::ReadOutsideFile(path, "the settings file", &text, error)) return false;
  *out = Parse(text, path, problems);
  return true;
}

// The user's folder comes first, so a file there wins over the system ones. With neither variable
// absolute, only the system folders are searched.
std::vector<std::string> ServiceSettings::SearchPaths() {
  const std::string rel = "/laberinto/settings.conf";
  std::vector<std::string> paths;
  const char* configHome = std::getenv("XDG_CONFIG_HOME");
  const char* home = std::getenv("HOME");
  // XDG: a relative value is to be ignored.
  if (configHome && configHome[0] == '/')
    paths.push_back(configHome + rel);
  else if (home && home[0] == '/')
    paths.push_back(std::string(home) + "/.config" + rel);
  const char* dirs = std::getenv("XDG_CONFIG_DIRS");
  // An empty variable counts as unset, just like a missing one.
  std::string list = dirs && dirs[0] ? dirs : "/etc/xdg";
  size_t pos = 0;
  while (pos <= list.size()) {
    size_t colon = list.find(':', pos);
    if (colon == std::string::npos) colon = list.size();
    std::string dir = list.substr(pos, colon - pos);
    // Empty and relative entries are skipped: "/a::b:/c" gives paths under /a and /c only.
    if (!dir.empty() && dir[0] == '/') paths.push_back(dir + rel);
    pos = colon + 1;
  }
  return paths;
}

std::string ServiceSettings::FindFile() {
  for (const std::string& p : SearchPaths()) {
    // The error_code form does not throw, so a path that cannot be examined counts as no match and
    // the search goes on.
    std::error_code ec;
    if (std::filesystem::is_regular_file(p, ec)) return p;
  }
  return {};
}

}  // namespace game
