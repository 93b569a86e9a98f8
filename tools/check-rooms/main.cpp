// check-rooms: proves the labyrinth's room files sound. Run it after every edit of a
// room; it prints each problem as "file:line: what is wrong" and fails when there is one.
// Usage: check-rooms [ROOM_FOLDER]   (default: the game's own content/assets/rooms)
#include <cstdio>
#include <cstring>
#include <string>

#include "content/world/RoomChecker.h"
#include "content/world/RoomFolder.h"

int main(int argc, char** argv) {
  if (argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::printf("usage: check-rooms [ROOM_FOLDER]\nChecks every room file of the folder (default %s).\n",
                content::RoomFolder::DefaultFolder().c_str());
    return 0;
  }
  std::string folder = argc > 1 ? argv[1] : content::RoomFolder::DefaultFolder();
  std::vector<content::RoomError> errors;
  std::vector<content::RoomFile> rooms = content::RoomFolder::ReadAll(folder, &errors);
  int problems = 0;
  for (const content::RoomError& e : errors) {
    std::fprintf(stderr, "%s\n", e.ToString().c_str());
    ++problems;
  }
  for (const content::RoomProblem& p : content::RoomChecker::CheckLabyrinth(rooms)) {
    std::fprintf(stderr, "%s\n", p.ToString().c_str());
    ++problems;
  }
  if (problems > 0) {
    std::fprintf(stderr, "check-rooms: %d problem%s in %s\n", problems, problems == 1 ? "" : "s", folder.c_str());
    return 1;
  }
  std::printf("check-rooms: %zu areas in %s are sound\n", rooms.size(), folder.c_str());
  return 0;
}
