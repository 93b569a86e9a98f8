#pragma once
// The enemy catalogue: one template per family, the way the game's enemies are made.
// The scene builder fills the spawner's template slots from it and passes its builder
// of hand-placed enemies to the room catalogue. A new enemy is one class in
// game/enemies and one entry here (see PlantillasEnemigos.cpp).
#include <map>

#include "content/world/RoomTemplate.h"
#include "engine/core/Engine.h"
#include "game/core/TipoSonido.h"

namespace game {
class SpawnController;
}

namespace content {

class CatalogoEnemigos {
 public:
  // Every family of the game that has its enemy: the six shooters, the spike trap and
  // the two bosses.
  static CatalogoEnemigos Juego();

  void Add(game::TipoSonido familia, eng::Template plantilla);
  // What the family's enemy fires: its bullet, beam segment or bat.
  void AddBala(game::TipoSonido familia, eng::Template plantilla);
  // The family's template, or nullptr.
  const eng::Template* Plantilla(game::TipoSonido familia) const;
  const eng::Template* PlantillaBala(game::TipoSonido familia) const;
  // Puts every template into its slot of the spawner.
  void LlenarSpawner(game::SpawnController& spawner) const;
  // Makes a room's hand-placed enemy on its tile, with its spawn slot (and a trap's
  // start state); false for a family without a template.
  EnemyBuilder Constructor() const;

 private:
  std::map<game::TipoSonido, eng::Template> plantillas_;
  std::map<game::TipoSonido, eng::Template> balas_;
};

// Loads the enemies' pictures (content/assets/sprites/enemies) that are not in the
// store yet; false, with the loader's message in the log, when a file fails.
bool CargarSpritesEnemigos(eng::Engine& engine);

}  // namespace content
