#pragma once
// What the six shooting enemies share: they stand on one tile, count the stanzas since
// they entered the board, and fire on the beats of their family's rune in their firing
// stanzas (every `estrofasEntreDisparos`-th, starting with the first), showing their
// firing picture for four beats. A shooter whose spawn slot is in the second half of
// the stanza holds its fire on beats 0..7 of its first stanza, so it never shoots the
// moment it appears. It swells on the beat it fires, ignores beats while the player is
// in another area, and dies when the player steps onto it.
//
// Each member of the family says where its fire points go when it is switched on
// (ReposicionarSpawnBalas); the vampire and the laser turret add their own limits.
#include "game/enemies/EntidadEnemiga.h"

namespace game {

class IADisparador : public EntidadEnemiga {
 public:
  void CallUpdate(int tempo, TipoSonido turnoActual) override;
  void TocadoPorPlayer() override;
  void ReiniciarVariables() override;
  // Fires on this beat or not.
  virtual bool FakeUpdate(int tempo, TipoSonido turnoActual);
  // Whether it would fire on beat `tempo` of rune `turno` in its stanza `estrofa` on the
  // board, as things stand (the beat rule FakeUpdate follows, and what a player reading
  // the board can foresee).
  bool DisparaEn(int tempo, TipoSonido turno, int estrofa) const;
  virtual void Disparo();

  // The room centre the shooter aims at: that of the room it was switched on in.
  eng::Vec3 CentroSala() const;

 protected:
  // The first-stanza rule of step 6 (the laser turret has none).
  virtual bool RetieneElPrimerDisparo() const { return true; }
  // Limits of a member of the family on top of the shared ones (the vampire's), in its
  // stanza `estrofa` on the board.
  virtual bool NoDisparaAdemas(int /*estrofa*/) const { return false; }
  // Fires one projectile from fire point `i`; the projectile, or none.
  EntidadEnemiga* DispararDesde(size_t i);
  // Places fire point `i` at `delta` from the shooter, turned `grados`.
  void ColocarSpawnpoint(size_t i, const eng::Vec3& delta, float grados);
};

// The witch: one fire point, set in front of her toward the room centre along the axis
// on which the centre is farther (a tie goes to the horizontal).
class IABruja : public IADisparador {
 public:
  void ReposicionarSpawnBalas() override;
  // The unit step toward the centre that the witch and the turret aim along.
  static eng::Vec3 DireccionHaciaCentro(const eng::Vec3& posicion, const eng::Vec3& centro, float* grados);
};

}  // namespace game
