#pragma once
// The rune track as a list shared by its owner and the beat step.
//
// The track (one TipoSonido per beat of the stanza, 16 entries) belongs to the rune
// track, AudioControl. The beat step keeps the very same list, not a copy, in
// TempoManager::tipoTurno, so a change of the track (a new rune, a swap, the boss's own
// rhythm) is seen by the next entity the beat step hands the beat to. The list is held
// by a shared pointer so that it outlives neither side's use of it: after a scene reload
// the registry still reads the old list safely until the new track hands over its own.
#include <memory>
#include <vector>

#include "game/core/TipoSonido.h"

namespace game {

using ListaTurno = std::vector<TipoSonido>;
using ListaTurnoCompartida = std::shared_ptr<ListaTurno>;

// The rune at `indice`, or Empty when the list is missing or has no such entry.
inline TipoSonido TurnoEn(const ListaTurnoCompartida& lista, int indice) {
  if (!lista || indice < 0 || static_cast<size_t>(indice) >= lista->size()) return TipoSonido::Empty;
  return (*lista)[static_cast<size_t>(indice)];
}

}  // namespace game
