/*
 * Turns beat counts into audio-clock times by multiplying from one anchored tick, so rounding does
 * not add up from beat to beat.
 */
#include "game/rhythm/RejillaBeats.h"

#include <cmath>

namespace game {

void RejillaBeats::Anclar(int64_t tick, double tiempo, double periodo) {
  anclada_ = true;
  tickOrigen_ = tick;
  origen_ = tiempo;
  periodo_ = periodo;
}

double RejillaBeats::TiempoDe(int64_t tick) const {
  return origen_ + static_cast<double>(tick - tickOrigen_) * periodo_;
}

double RejillaBeats::Seguir(int64_t tick, double tiempoSegunRelojes, double periodo) {
  // The comparison is exact: a changed period lays a new grid without counting as drift.
  if (anclada_ && periodo == periodo_) {
    double enRejilla = TiempoDe(tick);
    if (std::abs(enRejilla - tiempoSegunRelojes) <= desvioMaximo) return enRejilla;
    ++reanclajes_;
  }
  Anclar(tick, tiempoSegunRelojes, periodo);
  return tiempoSegunRelojes;
}

}  // namespace game
