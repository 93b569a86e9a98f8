#pragma once
// The vampire: releases one bat per firing stanza, at most while it has fewer than two
// on the board, from a point below it (above it when it stands on the room's bottom
// row, y = 1, or the tile below is a wall). Its bats look for reuse in their own pool. Stepped on, it takes its
// bats with it.
#include <vector>

#include "game/enemies/IADisparador.h"

namespace game {

class IAVampiro : public IADisparador {
 public:
  std::vector<eng::Ref<EntidadEnemiga>> listaMurcielagos;  // the bats of this life

  void Disparo() override;
  void TocadoPorPlayer() override;
  void ReiniciarVariables() override;
  void ReposicionarSpawnBalas() override;

 protected:
  // More than one bat out, or a bat already released in this stanza.
  bool NoDisparaAdemas(int estrofa) const override;

 private:
  // The authored place of point 0, taken at the first aim.
  bool lugarTomado_ = false;
  eng::Vec3 lugarAutorizado_;
};

}  // namespace game
