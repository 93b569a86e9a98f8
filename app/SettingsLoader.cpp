/*
 * Picks the settings file, loads it and logs what came of it; only a file named by the caller that
 * cannot be loaded makes it fail.
 */
#include "app/SettingsLoader.h"

#include "engine/core/Log.h"

namespace laberinto {

bool LoadServiceSettings(const std::string& givenFile, bool headless, game::ServiceSettings* out, std::string* error) {
  *out = {};
  std::string path = givenFile;
  // A headless run does not search the config folders, so settings lying there cannot change it.
  if (path.empty() && !headless) path = game::ServiceSettings::FindFile();
  // `out` holds the defaults set at the top, so a run without a file goes on with those.
  if (path.empty()) {
    eng::Log::Info(headless ? "Settings: none given (--settings FILE); the leaderboard is off."
                            : "Settings: no laberinto/settings.conf in the config folders; the leaderboard is off.");
    return true;
  }
  std::vector<game::ServiceSettings::Problem> problems;
  std::string why;
  if (!game::ServiceSettings::Load(path, out, &problems, &why)) {
    if (!givenFile.empty()) {
      *error = "--settings " + why;
      return false;
    }
    eng::Log::Warning("Settings: " + why + "; the leaderboard is off.");
    return true;
  }
  // Problems with single lines do not fail the load; they are only logged.
  for (const auto& p : problems) {
    if (p.warning)
      eng::Log::Warning(p.text);
    else
      eng::Log::Error(p.text + " (line ignored)");
  }
  eng::Log::Info("Settings: " + path + (out->leaderboardOn() ? " (leaderboard on)" : " (leaderboard off)"));
  return true;
}

}  // namespace laberinto
