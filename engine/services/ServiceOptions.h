#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/platform/CommandLine.h"
#include "engine/platform/Platform.h"

namespace eng {

// The command-line options of the platform services, declared on the app's one
// CommandLine and read back from it after parsing:
//   --data-dir DIR                  folder for saved data (default: the user's data folder)
//   --platform linux|android|iphone the device to behave as (android/iphone: phone mode)
//   --lang CODE                     the system language to report (es, ca, eu, fr, it, pt, en, ...)
//   --ads none|local                the advertising provider (default local)
//   --seed N                        seed of the random source (reproducible runs)
//   --dpi N                         the screen density to report
struct ServiceOptions {
  std::string dataDir;
  RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
  std::string lang;
  std::string ads = "local";
  std::optional<uint64_t> seed;
  float dpi = 0;

  static void Declare(CommandLine& cl);
  static ServiceOptions Read(const CommandLine& cl);
};

}  // namespace eng
