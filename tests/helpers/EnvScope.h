/*
 * Changes process environment variables through Set and undoes every change in the destructor.
 */
#pragma once
#include <cstdlib>
#include <map>
#include <optional>
#include <string>

// Sets environment variables for one test and puts the old values back.
class EnvScope {
 public:
  void Set(const char* name, const char* value) {
    // Only the first Set of a name records it, so A, then B, then C restores A; nullopt marks a
    // variable that was unset.
    if (!saved_.count(name)) {
      const char* old = std::getenv(name);
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  ~EnvScope() {
    for (auto& [k, v] : saved_) {
      if (v)
        ::setenv(k.c_str(), v->c_str(), 1);
      else
        ::unsetenv(k.c_str());
    }
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};
