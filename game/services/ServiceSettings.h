#pragma once
// The settings of the game's online services, read from a small text file rather than
// built into the game: the leaderboard's address and its two access codes, and the
// address of the privacy-policy page. Whoever runs the game's account on a leaderboard
// (or a board of their own, tools/leaderboard-server) writes them there.
//
// The file is `key = value` lines; blank lines and lines starting with '#' are skipped,
// spaces around keys and values are dropped:
//   leaderboard_url = https://scores.example.org/lb/
//   leaderboard_private_code = <the code that adds scores>
//   leaderboard_public_code = <the code that reads the list>
//   privacy_policy_url = https://example.org/privacypolicy
// It is found in the user's config folder ($XDG_CONFIG_HOME, else ~/.config, then each
// of $XDG_CONFIG_DIRS, else /etc/xdg) as laberinto/settings.conf, or given with
// --settings FILE. A line that is not `key = value`, an unknown key, a repeated key or a
// value that is not valid is reported with the file and line, and the rest is used.
//
// The leaderboard is on only with a valid address and both codes. The address must be
// https; plain http is accepted for a loopback server only (127.0.0.1, ::1, localhost),
// with a warning. Codes are letters and digits (the private one) and hexadecimal digits
// (the public one), so they can never change what an address means.
//
// The private code is a secret: no problem text names it, and Describe() and the state
// dump show only whether it is set.
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct ServiceSettings {
  std::string leaderboardUrl;    // ends in "/lb/"
  std::string privateCode;       // adds scores: a secret
  std::string publicCode;        // reads the list
  std::string privacyPolicyUrl;  // https only
  std::string source;            // the file they came from; empty when none was read

  // One line of trouble with a file, for the log: "FILE:LINE: what".
  struct Problem {
    std::string text;
    bool warning = false;  // accepted with a warning (http on a loopback address)
  };

  bool leaderboardOn() const { return !leaderboardUrl.empty() && !privateCode.empty() && !publicCode.empty(); }

  // Reads settings from the text of `source`; every problem is added to `problems`.
  static ServiceSettings Parse(std::string_view text, const std::string& source, std::vector<Problem>* problems);
  // Reads the file at `path`. False (with `error`) when it cannot be read at all.
  static bool Load(const std::string& path, ServiceSettings* out, std::vector<Problem>* problems, std::string* error);
  // The places searched, first match wins, from the environment's XDG variables.
  static std::vector<std::string> SearchPaths();
  // The first of SearchPaths() that exists; empty when none does.
  static std::string FindFile();

  // Checks one address: https with a host, or http on a loopback host (then `warning`).
  // Empty when good, else what is wrong.
  static std::string CheckUrl(std::string_view url, bool* warning);
};

}  // namespace game
