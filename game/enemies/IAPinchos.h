#pragma once
// A spike trap: a floor tile whose spikes go out and back in on every beat of its
// family's rune (normally Pinchos). A player on the tile while they are out, or on
// whom they come out, is hurt; the trap itself cannot be killed and never respawns.
// Its phase follows the authored start: out at a stanza's start when
// `pinchosEmpiezanFuera`, flipped once for every rune of its family already passed in
// the stanza when it is (re)initialised, so coming back to its area always finds the
// phase the track implies.
#include "game/enemies/EntidadEnemiga.h"

namespace game {

class IAPinchos : public EntidadEnemiga {
 public:
  bool inicializados = false;
  bool pinchosEmpiezanFuera = false;  // authored
  bool pinchosFuera = false;
  bool pinchosEnFuncionamiento = true;

  void Start() override;
  void CallUpdate(int tempo, TipoSonido turnoActual) override;
  void TocadoPorPlayer() override;
  void ReiniciarVariables() override { InicializarPinchos(); }
  void ReposicionarSpawnBalas() override {}
  void DetectarColision() override;

  bool FakeUpdate(int tempo, TipoSonido turnoActual);
  void InicializarPinchos();
  void SacarPinchos(bool sacamos);
  void ActivarPinchos(bool activamos);
  void ReanudarPinchos(bool reanudar);
  void ComprobarSiHayAlgunSonidoDePinchos();
};

}  // namespace game
