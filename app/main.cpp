// The game binary. Until the game scene exists this runs the engine headless for a
// given number of frames and reports the clock, so the first README command starts
// something real.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "game/core/GameInfo.h"

int main(int argc, char** argv) {
  int frames = 90;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--version") {
      std::printf("%s %s\n", game::GameTitle(), game::GameVersion());
      return 0;
    }
    if (a == "--frames" && i + 1 < argc) frames = std::atoi(argv[++i]);
  }
  eng::Engine engine;
  eng::HeadlessDriver driver(engine);
  driver.RunFrames(frames);
  std::printf("%s: ran %lld frames, game time %.3f s\n", game::GameTitle(),
              static_cast<long long>(engine.time.frameCount), engine.time.time);
  return 0;
}
