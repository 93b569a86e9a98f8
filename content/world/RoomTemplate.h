#pragma once
// Turns a room file into the room's template: the builder that makes its object tree.
//
// The root, named after the area, carries the six tile groups the map reads
// ("Baldosas", "TriggersSalida", "Antibalas", "BaldosasReorder", "PuertasDeEntrada",
// "Spawnpoints"), whose children sit on the tiles, and the objects that act in the
// room: "CambiosDeSala" (room-change triggers, and the way out of the labyrinth),
// "PuertasDeSalida" (exit doors, each a 5 × 5 volume with its door "Puerta" as first
// child), "Grimorios", and "Trampas" and "Enemigos" (hand-placed, see
// ColocacionEnemiga). Object names say what each tile is, so a renderer can draw
// floor, walls, exits, doors, gates, rune tiles and books. The room container is
// expected at the world origin: tiles sit at the file's world positions.
#include <functional>

#include "content/world/RoomFile.h"
#include "engine/core/Engine.h"

namespace content {

// Makes a hand-placed enemy or trap under `parent` at the enemy's tile (the enemy
// catalogue of content/enemies gives one); false when it has nothing for that family.
// Where there is no builder, or it makes nothing, the template leaves a
// ColocacionEnemiga marker on the tile.
using EnemyBuilder = std::function<bool(eng::Engine&, eng::GameObject* parent, const RoomEnemy&)>;

class RoomTemplate {
 public:
  static eng::Template Build(const RoomFile& room, EnemyBuilder enemies = {});

  // The size of an exit door's volume, in tiles: the door and two tiles around it.
  static constexpr float kLadoVolumenPuerta = 5.0f;
};

}  // namespace content
