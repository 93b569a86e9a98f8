#pragma once
// The laser turret: aims like the witch, then lays one fire point on every tile from
// the one in front of it up to the last before a bullet-stopping wall (at most 100),
// and fires a beam segment from each; the last shows where the beam meets the wall.
// It has no first-stanza hold: it fires on its rune's first beat in a firing stanza.
#include "game/enemies/IADisparador.h"

namespace game {

class IATorretaLaser : public IADisparador {
 public:
  static constexpr int kMaxSegmentos = 100;

  void ReposicionarSpawnBalas() override;
  void Disparo() override;
  void CalcularBalaSpawnPointsParaBeam(eng::Vec3 direccion);

 protected:
  bool RetieneElPrimerDisparo() const override { return false; }
};

}  // namespace game
