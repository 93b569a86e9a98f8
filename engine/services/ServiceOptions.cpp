/*
 * Declares the service options with their checks and turns the parsed command line into a plain
 * struct. Declare has to run on the CommandLine before parsing, and Read relies on the checks made
 * there instead of repeating them.
 */
#include "engine/services/ServiceOptions.h"

#include <limits>

#include "engine/platform/LanguageCodes.h"

namespace eng {

void ServiceOptions::Declare(CommandLine& cl) {
  cl.AddOption("data-dir", "DIR", "folder for saved data (default: the user's data folder)", CommandLine::NonEmpty());
  cl.AddOption("platform", "NAME", "linux, or android / iphone for the phone mode (default linux)",
               CommandLine::OneOf({"linux", "android", "iphone"}));
  cl.AddOption("lang", "CODE", "language to use instead of the system's (es, ca, eu, fr, it, pt, en, ...)",
               [](const std::string& v) -> std::string {
                 // An empty result means the value is accepted, and it is enough for either lookup
                 // to recognise the code.
                 if (LanguageCodes::IsLanguageCode(v) || LanguageCodes::FromCode(v) != SystemLanguage::Unknown)
                   return "";
                 return "not a language code (for example es, ca, eu, fr, it, pt, en or pt_BR)";
               });
  cl.AddOption("ads", "PROVIDER",
               "advertising: local (a stand-in panel and strip, no real advertising) or none (default local)",
               CommandLine::OneOf({"none", "local"}));
  // The upper limit is the int64_t maximum, so Read's cast to uint64_t keeps the value unchanged.
  cl.AddOption("seed", "N", "seed of the random source, for reproducible runs",
               CommandLine::Integer(0, std::numeric_limits<int64_t>::max()));
  cl.AddOption("dpi", "N", "screen density to report (default: the screen's)", CommandLine::Integer(1, 2000));
}

ServiceOptions ServiceOptions::Read(const CommandLine& cl) {
  ServiceOptions o;
  o.dataDir = cl.Get("data-dir");
  std::string p = cl.Get("platform", "linux");
  o.platform = p == "android"  ? RuntimePlatform::Android
               : p == "iphone" ? RuntimePlatform::IPhonePlayer
                               : RuntimePlatform::LinuxPlayer;
  o.lang = cl.Get("lang");
  o.ads = cl.Get("ads", "local");
  // The seed stays unset unless given, so an explicit --seed 0 differs from no seed at all.
  if (cl.Has("seed")) o.seed = static_cast<uint64_t>(cl.GetInt("seed", 0));
  // The declared range starts at 1, which leaves 0 free to mean not given.
  o.dpi = static_cast<float>(cl.GetInt("dpi", 0));
  return o;
}

}  // namespace eng
