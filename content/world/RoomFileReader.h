#pragma once
// Reads the room files of the labyrinth (format in docs/rooms.md). A malformed file is
// reported with its path, line and column ("rooms/sala_1.txt:12:7: ...") and yields no
// room; nothing is guessed.
#include <optional>
#include <string>
#include <string_view>

#include "content/world/RoomFile.h"

namespace content {

struct RoomError {
  std::string path;
  int line = 0;
  int column = 0;
  std::string message;
  // "path:line:column: message"
  std::string ToString() const;
};

class RoomFileReader {
 public:
  // Parses the text of a room file; `path` only names it in messages.
  static std::optional<RoomFile> Parse(std::string_view text, const std::string& path, RoomError* error);
  // Reads and parses a file.
  static std::optional<RoomFile> Read(const std::string& path, RoomError* error);
};

}  // namespace content
