#pragma once
// The folder of room files (content/assets/rooms): every "*.txt" in it, read in name
// order. A file that does not read is reported and left out; the others still load.
#include <string>
#include <vector>

#include "content/world/RoomFile.h"
#include "content/world/RoomFileReader.h"

namespace content {

class RoomFolder {
 public:
  static std::vector<RoomFile> ReadAll(const std::string& folder, std::vector<RoomError>* errors);
  // The folder of the game's own rooms in the source tree or the installed data.
  static std::string DefaultFolder();
};

}  // namespace content
