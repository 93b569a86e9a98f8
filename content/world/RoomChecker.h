#pragma once
// Proves the labyrinth sound before anyone plays it. A level designer runs it after
// every edit (tools/check-rooms); the test suite runs it on every room file.
//
// Each room alone: its spawn exists and reaches an exit with every door open; from
// every floor tile the thread (which may pass closed doors while it lays a route) can
// reach an exit; a room's exits sit behind exit doors; the base track has 16 runes;
// only families the spawner can bring are spawnable; the room fits the phone's view;
// grimoires lie in corridors; its number follows the run order; a room's rhythm bar,
// placed the way the game places it, lies clear of every tile and inside the view.
// The labyrinth as a whole: every area is in the catalogue once, numbers are unique,
// every trigger names an area of the catalogue and leads from a room to a corridor or
// back, and the way out of the labyrinth can be reached from the first room.
// The built room: the six tile groups exist, "Spawnpoints" is not empty, and every
// position of the room shares one z.
#include <string>
#include <vector>

#include "content/world/RoomFile.h"
#include "engine/core/GameObject.h"

namespace content {

struct RoomProblem {
  std::string path;
  int line = 0;
  std::string message;
  // "path:line: message"
  std::string ToString() const;
};

class RoomChecker {
 public:
  static std::vector<RoomProblem> CheckRoom(const RoomFile& room);
  // The rooms together (each one is also checked alone).
  static std::vector<RoomProblem> CheckLabyrinth(const std::vector<RoomFile>& rooms);
  // The object tree built from a room template.
  static std::vector<RoomProblem> CheckTree(const eng::GameObject& root, const std::string& path);
  // Builds the room's template in a scratch engine and checks the tree (CheckRoom does
  // this for every room with tiles).
  static std::vector<RoomProblem> CheckBuiltRoom(const RoomFile& room);
  // The rhythm bar under a built room, on the phone's layout and the desktop's: clear of
  // every object placed in the room, and above the smallest view's bottom edge.
  static std::vector<RoomProblem> CheckBar(const eng::GameObject& root, const std::string& path);

  // The number an area has in the run order: room k is 2k, the corridor after it
  // 2k + 1, a corridor that branches off to room b is 2b - 1, Olympus is -1.
  // Returns false for a name that follows none of these forms.
  static bool ExpectedNumHabitacion(const std::string& areaName, int* numero);

  // The six groups every room template carries, in order.
  static const std::vector<std::string>& GroupNames();

  // The view of the phone: 19.2 tiles across, top edge at y = 20, of which the status
  // banner covers the top two rows; the lowest row the smallest (desktop) view still
  // shows.
  // The longest stretch a wisp's volley may sweep with every tile of it more than a step
  // from a floor tile out of its three lanes.
  static constexpr int kTramoSinEscapeMaximo = 4;
  static constexpr float kViewHalfWidth = 9.6f;
  static constexpr float kViewTop = 20.0f - 2.0f;
  static constexpr float kViewBottom = 20.0f - 2 * 10.75f;
};

}  // namespace content
