#pragma once
// The thread laid ahead of the minotaur: his score and the way through each room.
//
// This header holds, for now, only what the labyrinth (the map, the exit doors and the
// grimoires) asks of the thread; the thread's own code replaces the bodies and adds the
// rest (the line, collecting, the direct route, the per-room events).
#include "engine/core/Behaviour.h"

namespace game {

class HiloGenerator : public eng::Behaviour {
 public:
  int hiloRecorrido = 0;         // thread collected in the run: the score in metres
  bool hiloActivado = false;     // the thread exists
  bool modoPathFinding = false;  // the line is a fixed route; closed fences are threadable

  void Awake() override;

  // Entering a corridor: remember the thread held at this safe zone.
  virtual void SetInfoUltZonaSegura();
  // Entering a room whose iniciaConHilo is set: build a fresh thread from the player.
  virtual void CrearHilo();
  // Every room change: the per-room counters start again.
  virtual void ActualizarHiloAlEntrarAlaSala();
  // Exit doors: may the door open now (the player is near the end of the route)?
  virtual bool EstamosJuntoAPuertaDeSalida();
  // Exit doors: has the player collected the route up to its end?
  virtual bool YaHemosCruzadoLaPuertaDeSalida();
  // Exit doors, when set up shut: rebuild the thread if it runs through a closed fence.
  virtual void SiHiloPasaPorPuertaReformulamos();
  // Every step of the player: collect the next unit of the line, or give one back.
  virtual void RecogerHilo();
};

}  // namespace game
