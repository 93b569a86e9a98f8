/*
 * Turns the argument list into name and value pairs, accepting a pair only if its name was
 * declared and its value passes the declared check. Has, Value, Get and GetInt search those pairs,
 * so declarations come before Parse and reads after it. A failed Parse leaves its message in
 * error_ and keeps the pairs it accepted before the bad argument.
 */
#include "engine/platform/CommandLine.h"

#include <algorithm>
#include <charconv>

#include "engine/core/OutsideText.h"

namespace eng {

void CommandLine::AddFlag(std::string name, std::string help) {
  declared_.push_back({std::move(name), "", std::move(help), false, {}});
}

void CommandLine::AddOption(std::string name, std::string valueName, std::string help, Check check) {
  declared_.push_back({std::move(name), std::move(valueName), std::move(help), true, std::move(check)});
}

// The pointer leads into declared_, so it holds only until the next AddFlag or AddOption. Of two
// declarations with one name, the first wins.
const CommandLine::Declared* CommandLine::Find(std::string_view name) const {
  for (auto& s : declared_)
    if (s.name == name) return &s;
  return nullptr;
}

bool CommandLine::Parse(int argc, const char* const* argv) {
  std::vector<std::string> args;
  // Index 0 is the program name. A null entry becomes an empty string, since a std::string cannot
  // be built from null.
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i] ? argv[i] : "");
  return Parse(args);
}

bool CommandLine::Parse(const std::vector<std::string>& args) {
  given_.clear();
  error_.clear();
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // No positional arguments exist, so a word without the dashes is refused, and so is a lone
    // "--".
    if (a.rfind("--", 0) != 0 || a.size() == 2) {
      error_ = "unexpected argument " + Quoted(a, 80) + " (see --help)";
      return false;
    }
    std::string name = a.substr(2);
    std::optional<std::string> inlineValue;
    // Splits at the first '=': "--name=a=b" gives the value "a=b". "--name=" gives an empty value,
    // which the optional keeps apart from no value at all.
    if (size_t eq = name.find('='); eq != std::string::npos) {
      inlineValue = name.substr(eq + 1);
      name.resize(eq);
    }
    const Declared* decl = Find(name);
    if (!decl) {
      error_ = "unknown option --" + Quoted(name, 80, '\0') + " (see --help)";
      return false;
    }
    if (!decl->takesValue) {
      if (inlineValue) {
        error_ = "--" + name + " takes no value";
        return false;
      }
      given_.emplace_back(name, "");
      continue;
    }
    std::string value;
    if (inlineValue) {
      value = *inlineValue;
    } else if (i + 1 < args.size()) {
      // The next argument is taken whatever it looks like: "--a --b" gives option a the value
      // "--b".
      value = args[++i];
    } else {
      error_ = "--" + name + " needs a value: --" + name + " " + decl->valueName;
      return false;
    }
    if (decl->check) {
      std::string why = decl->check(value);
      if (!why.empty()) {
        error_ = "--" + name + " " + Quoted(value, 80, '\0') + ": " + why;
        return false;
      }
    }
    given_.emplace_back(name, value);
  }
  return true;
}

bool CommandLine::Has(std::string_view name) const {
  return std::any_of(given_.begin(), given_.end(), [&](auto& g) { return g.first == name; });
}

std::optional<std::string> CommandLine::Value(std::string_view name) const {
  // Searched from the end so that a repeated option takes its last value: "--lang es --lang ca"
  // reads "ca".
  for (auto it = given_.rbegin(); it != given_.rend(); ++it)
    if (it->first == name) return it->second;
  return std::nullopt;
}

std::string CommandLine::Get(std::string_view name, const std::string& fallback) const {
  auto v = Value(name);
  return v ? *v : fallback;
}

int64_t CommandLine::GetInt(std::string_view name, int64_t fallback) const {
  auto v = Value(name);
  if (!v) return fallback;
  int64_t n = 0;
  auto r = std::from_chars(v->data(), v->data() + v->size(), n);
  // from_chars stops at the first character it cannot use, so "12x" yields 12 with the pointer
  // short of the end; that counts as a failure and gives the fallback.
  return r.ec == std::errc() && r.ptr == v->data() + v->size() ? n : fallback;
}

std::string CommandLine::Help(const std::string& usageLine) const {
  std::string out = usageLine + "\n\nOptions:\n";
  size_t width = 0;
  auto left = [](const Declared& s) { return "  --" + s.name + (s.takesValue ? " " + s.valueName : ""); };
  // A first pass finds the widest left column, the second pads each line to it plus two spaces: at
  // width 16, a left part of 10 characters gets 8 spaces.
  for (auto& s : declared_) width = std::max(width, left(s).size());
  for (auto& s : declared_) {
    std::string l = left(s);
    out += l + std::string(width - l.size() + 2, ' ') + s.help + "\n";
  }
  return out;
}

CommandLine::Check CommandLine::OneOf(std::vector<std::string> choices) {
  // The list moves into the closure, which outlives this call. Matching is exact, upper and lower
  // case included.
  return [choices = std::move(choices)](const std::string& v) -> std::string {
    if (std::find(choices.begin(), choices.end(), v) != choices.end()) return "";
    std::string list;
    for (auto& c : choices) list += (list.empty() ? "" : ", ") + c;
    return "must be one of " + list;
  };
}

CommandLine::Check CommandLine::Integer(int64_t min, int64_t max) {
  return [min, max](const std::string& v) -> std::string {
    int64_t n = 0;
    auto r = std::from_chars(v.data(), v.data() + v.size(), n);
    // A number too large for 64 bits also ends here, as from_chars reports it as an error; so does
    // a leading '+'.
    if (v.empty() || r.ec != std::errc() || r.ptr != v.data() + v.size()) return "not a whole number";
    if (n < min || n > max) return "must be between " + std::to_string(min) + " and " + std::to_string(max);
    return "";
  };
}

CommandLine::Check CommandLine::NonEmpty() {
  return [](const std::string& v) -> std::string { return v.empty() ? "must not be empty" : ""; };
}

}  // namespace eng
