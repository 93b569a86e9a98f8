#pragma once
// The catalogue of the labyrinth: one room description per room file, in run order
// (Sala_0 first, so the map's fallbacks land on the first room; Olympus last).
#include <memory>
#include <string>
#include <vector>

#include "content/world/RoomFile.h"
#include "content/world/RoomTemplate.h"
#include "game/world/CrearInfoNiveles.h"

namespace content {

using Catalogo = std::vector<std::shared_ptr<game::CrearInfoNiveles>>;

class RoomCatalogue {
 public:
  // The room files of `roomsFolder` (the "rooms" of the one asset folder the game runs
  // with), read once per process and folder; without a folder, the game's own (source
  // tree or installed data). Files that do not read are logged and left out.
  static const std::vector<RoomFile>& GameRooms(const std::string& roomsFolder);
  static const std::vector<RoomFile>& GameRooms();
  // The game's rooms without their enemies (hand-placed ones stay markers), for tools
  // and tests of the labyrinth; the game scene builds its own with the enemy catalogue.
  static const Catalogo& Game();
  static Catalogo Build(const std::vector<RoomFile>& rooms, const EnemyBuilder& enemies = {});
  static std::shared_ptr<game::CrearInfoNiveles> Describe(const RoomFile& room, const EnemyBuilder& enemies = {});
};

}  // namespace content
