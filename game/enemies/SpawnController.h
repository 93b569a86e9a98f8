#pragma once
// Brings enemy entities onto the board and takes them off again: makes or recycles an
// enemy of a family for a track slot, keeps the pools by kind, registers entities in
// the registry's lists, and brings killed enemies back some stanzas later.
//
// This header holds what the beat clock needs of it: the stanza count and the respawn
// check run on every beat 0. Spawning, pools and the respawn queue are filled in by
// the enemy code on top of these members.
#include "engine/core/Behaviour.h"
#include "game/core/TipoSonido.h"

namespace game {

class SpawnController : public eng::Behaviour {
 public:
  // Stanzas counted since the scene was loaded; the beat step adds 1 on every beat 0.
  int contEstrofas = 0;

  // Registers in the registry (TempoManager::spawnController).
  void Awake() override;
  // Brings back the oldest queued family if its stanza has come. Called by the beat
  // step on every beat 0, after counting the stanza.
  virtual void ComprobarRespawneos();
  // Brings an enemy of family `tipoEnemigo` onto the board for track slot
  // `indexSpawneo` (-1: the family's first slot).
  virtual void SpawnearEnemigo(TipoSonido tipoEnemigo, int indexSpawneo);
  // Every room change (the map): pool the entities of the areas left behind and forget
  // pending respawns.
  virtual void DesactivarEnemigosYaExistentes();
  // A run flagged for a tampered count: Pseudologos comes in with his dialogue.
  // Not built yet (enemies): the spawner brings Pseudologos; the thread calls this once.
  virtual void SpawnearPseudologo();
};

}  // namespace game
