// A recorded replay, as a player sends it: it loads, or is refused with the file and the
// line that is wrong; what loads has a frame for every event and only screens there can be.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "app/Replay.h"
#include "tests/fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = [] {
    char name[] = "/tmp/fuzz-replay-XXXXXX";
    int fd = ::mkstemp(name);
    if (fd < 0) fuzz::Broken("a scratch file for the replay");
    ::close(fd);
    return std::string(name);
  }();
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f || std::fwrite(data, 1, size, f) != size || std::fclose(f) != 0) fuzz::Broken("the scratch file is written");
  laberinto::Replay replay;
  std::string error;
  if (!replay.Load(path, &error)) {
    if (error.rfind(path + ":", 0) != 0) fuzz::Broken("a refused replay names the file and its line");
    return 0;
  }
  for (const laberinto::ReplayFrame& fr : replay.frames)
    if (fr.screen.width <= 0 || fr.screen.height <= 0 || !(fr.screen.dpi > 0) || !(fr.dt >= 0))
      fuzz::Broken("a loaded frame has a screen and a length");
  return 0;
}
