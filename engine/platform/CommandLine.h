#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// The game's command line, parsed in one place. Options are declared first (flags
// such as --help, and options with a value written "--name VALUE" or "--name=VALUE"),
// each with its help text and an optional check of its value; then Parse() reads the
// arguments and either succeeds or names the one argument that is wrong and why.
// Help() lists every declared option for --help.
class CommandLine {
 public:
  // Returns an empty string for a good value, else what is wrong with it.
  using Check = std::function<std::string(const std::string& value)>;

  void AddFlag(std::string name, std::string help);
  void AddOption(std::string name, std::string valueName, std::string help, Check check = {});

  // Arguments after the program name. Returns false on the first bad argument.
  bool Parse(int argc, const char* const* argv);
  bool Parse(const std::vector<std::string>& args);
  const std::string& error() const { return error_; }

  bool Has(std::string_view name) const;                          // a flag given, or an option given a value
  std::optional<std::string> Value(std::string_view name) const;  // the last value given
  std::string Get(std::string_view name, const std::string& fallback = "") const;
  // Options checked with Integer() can be read as numbers.
  int64_t GetInt(std::string_view name, int64_t fallback) const;

  std::string Help(const std::string& usageLine) const;

  // Checks for AddOption.
  static Check OneOf(std::vector<std::string> choices);
  static Check Integer(int64_t min, int64_t max);
  static Check NonEmpty();

 private:
  struct Declared {
    std::string name, valueName, help;
    bool takesValue = false;
    Check check;
  };
  const Declared* Find(std::string_view name) const;
  std::vector<Declared> declared_;
  std::vector<std::pair<std::string, std::string>> given_;  // name, value ("" for flags)
  std::string error_;
};

}  // namespace eng
