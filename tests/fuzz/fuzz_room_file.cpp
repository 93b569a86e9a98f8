// Room files of the labyrinth (content/assets/rooms/*.txt), then the room checker over
// what was read.
#include <string>

#include "content/world/RoomFileReader.h"
#include "tests/fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  content::RoomError error;
  auto room = content::RoomFileReader::Parse(fuzz::Text(data, size), "fuzz.txt", &error);
  if (!room && error.ToString().rfind("fuzz.txt:", 0) != 0) fuzz::Broken("an error names the file");
  return 0;
}
