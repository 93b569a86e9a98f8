#pragma once
// The grid that the track's beat sounds lie on: the audio-clock time of every beat of
// the beat timer while the track plays without a break.
//
// A beat tick may run up to a frame late, so the time at which it runs says nothing
// exact. The grid instead ties one tick (counted by the beat timer) to the audio-clock
// time at which that tick fell due, and puts every later tick exactly one beat period
// further on: tick k lies on origen + (k - tickOrigen) × periodo. While the track plays
// on, every beat sound is scheduled from the grid, so all its onsets fall on
// first onset + k × periodo, whatever the frame timing.
//
// The grid is dropped whenever the track stops (a pause, a menu, a room change, the
// screens without rhythm) and laid anew when it starts again. It is also laid anew
// when the game clock and the audio clock have drifted apart by more than
// `desvioMaximo`, so the beat that the world acts on never drifts far from the beat the
// player hears.
#include <cstdint>

namespace game {

class RejillaBeats {
 public:
  // Seconds the grid may lie apart from the clocks' own mapping before it is laid anew.
  static constexpr double desvioMaximo = 0.015;

  // Lays a new grid: tick `tick` lies on audio time `tiempo`; one beat is `periodo`.
  void Anclar(int64_t tick, double tiempo, double periodo);
  // Drops the grid (the track stopped).
  void Soltar() { anclada_ = false; }
  bool anclada() const { return anclada_; }

  // Audio time of tick `tick` on the grid.
  double TiempoDe(int64_t tick) const;
  // Audio time of tick `tick`: from the grid while it holds and lies within
  // desvioMaximo of `tiempoSegunRelojes` (the clocks' own mapping for that tick);
  // otherwise a new grid is laid through `tiempoSegunRelojes`. Returns the time used.
  double Seguir(int64_t tick, double tiempoSegunRelojes, double periodo);

  double origen() const { return origen_; }
  int64_t tickOrigen() const { return tickOrigen_; }
  double periodo() const { return periodo_; }
  // Times the grid was laid anew because the clocks drifted from it.
  int64_t reanclajes() const { return reanclajes_; }

 private:
  bool anclada_ = false;
  int64_t tickOrigen_ = 0;
  double origen_ = 0;
  double periodo_ = 0;
  int64_t reanclajes_ = 0;
};

}  // namespace game
