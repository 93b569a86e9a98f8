#pragma once
// The base of everything on the board that is not the player and acts on the beat:
// shooting enemies, bullets, laser beams, bats, spike traps and the bosses.
//
// It holds what they share: family (the rune they act on), kind (which registry list
// and pool they belong to), the logical tile `pos` and whether they take part in
// collisions. The beat step calls CallUpdate on every entity of the four registry
// lists on each counted beat, pooled ones too: a concrete beat routine first checks
// that its object is active and otherwise ignores the beat. Each concrete class
// overrides the five operations below; the base versions only write the object's
// name and a fixed text to the log as an error.
//
// The placement, spawning and death rules of the entity are filled in by the enemy
// code on top of these members.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Vec3.h"
#include "game/core/TipoEntidadEnemiga.h"
#include "game/core/TipoSonido.h"

namespace game {

class EntidadEnemiga : public eng::Behaviour {
 public:
  std::string idEnemigo;                                                // the family's identifier (authored)
  TipoEntidadEnemiga tipoEntidadEnemiga = TipoEntidadEnemiga::Enemigo;  // authored
  TipoSonido tipoSonido = TipoSonido::Empty;                            // authored: the rune it acts on
  // It takes part in collisions; false while pooled.
  bool activada = false;
  // Logical tile; (0, 0, -100), off the board, while switched off.
  eng::Vec3 pos{0, 0, -100};
  // Collisions are ignored while true.
  bool intocable = false;

  // 1. The beat, with the rune that acts on it.
  virtual void CallUpdate(int tempo, TipoSonido turnoActual);
  // 2. The player shares its tile.
  virtual void TocadoPorPlayer();
  // 3. Reset per-life state when switched on.
  virtual void ReiniciarVariables();
  // 4. Aim or place its fire points when switched on.
  virtual void ReposicionarSpawnBalas();
  // 5. Be fired from `spawnpoint` on beat `tempoDeSpawn` by the entity `idInvocador`.
  virtual void SpawnBala(eng::GameObject* spawnpoint, int tempoDeSpawn, const std::string& idInvocador);
};

}  // namespace game
