#pragma once
// Pseudologos, the spirit that hunts a run whose thread count was tampered with. The
// spawner brings him in at the next beat of the first room the flagged run is in. On
// every beat 0 he plans the shortest walk over the floor (closed fences block him) to
// the tile where the minotaur stands then; in his active stanzas (every
// `estrofasEntreDisparos`-th, from the first) he takes one step of it on every beat
// that carries any rune. He never shoots; sharing a tile with the minotaur kills him.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Vec3.h"
#include "game/enemies/EntidadEnemiga.h"

namespace eng {
class Animator;
}

namespace game {

class IAPseudologo : public EntidadEnemiga {
 public:
  // Playback speed of his step glides.
  static constexpr float kVelocidadAnim = 2.5f;

  std::vector<eng::Vec3> ruta;  // the tiles still to walk, nearest first
  eng::Ref<eng::Animator> anim;

  void Start() override;
  void CallUpdate(int tempo, TipoSonido turnoActual) override;
  void TocadoPorPlayer() override;
  void ReiniciarVariables() override;
  // He never shoots.
  void ReposicionarSpawnBalas() override {}

  // A fresh route from his tile to the minotaur's (his own tile dropped); empty when
  // the minotaur cannot be reached.
  void BuscarRuta();
  // One step along the route, when its next tile is a neighbour.
  void Moverse();
  void AnimPaso(int dir);
  // The idle frames by beat: 0 on beats 3 and 11, 1 on 7 and 15.
  void Animar();

 private:
  eng::Vec3 PosPlayer() const;
};

}  // namespace game
