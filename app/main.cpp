// The game binary: reads the command line and runs one game session (a window, or the
// headless black-box mode for tests and tools). See `laberinto --help`.
#include <cstdio>
#include <string>
#include <vector>

#include "app/GameOptions.h"
#include "app/GameSession.h"
#include "engine/core/StartupTimes.h"
#include "game/core/GameInfo.h"

int main(int argc, char** argv) {
  eng::StartupTimes::Begin();
  laberinto::GameOptions options;
  std::string error;
  if (!options.Parse(std::vector<std::string>(argv + 1, argv + argc), &error)) {
    std::fprintf(stderr, "laberinto: %s\n", error.c_str());
    return 2;
  }
  if (options.help) {
    std::printf("%s", laberinto::GameOptions::Help().c_str());
    return 0;
  }
  if (options.version) {
    std::printf("%s %s\n", game::GameTitle(), game::GameVersion());
    return 0;
  }
  int result = 0;
  {
    laberinto::GameSession session(std::move(options));
    if (!session.Open(argv[0], &error)) {
      std::fprintf(stderr, "laberinto: %s\n", error.c_str());
      return 2;
    }
    result = session.Run();
    eng::StartupTimes::Mark("after the first picture: the run to its end");
  }
  eng::StartupTimes::Mark("session closed (scene, sound device, window)");
  eng::StartupTimes::PrintIfAsked();
  return result;
}
