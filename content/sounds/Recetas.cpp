/*
 * Builds the small instruments of the pack recipes from one pattern: make a tone or noise, filter
 * it if needed, then shape it with a percussive envelope. The single hits return that sound
 * directly, while the arpeggio and the chord mix one such sound per note into an output buffer.
 */
#include "content/sounds/Recetas.h"

namespace content::recetas {

using eng::Envelope;
using eng::Pitch;
using eng::Sound;

Sound Golpe(eng::Wave wave, double fromHz, double toHz, double sweep, double decay) {
  return Sound::Tone(wave, Pitch::Sweep(fromHz, toHz, sweep), decay).Shape(Envelope::Percussive(0.001, decay));
}

Sound Rafaga(double centreHz, double q, double decay, uint32_t seed, double attack) {
  return Sound::Noise(decay, seed).BandPass(centreHz, q).Shape(Envelope::Percussive(attack, decay));
}

Sound Siseo(double cutoffHz, double decay, uint32_t seed) {
  // Filtering twice at the same cut-off makes the slope below it steeper.
  return Sound::Noise(decay, seed).HighPass(cutoffHz).HighPass(cutoffHz).Shape(Envelope::Percussive(0.0005, decay));
}

Sound Arpegio(eng::Wave wave, std::initializer_list<std::string_view> notas, double step, double decay) {
  Sound out(0.0);
  double at = 0;
  for (auto n : notas) {
    out.Mix(Sound::Tone(wave, Pitch::Note(n), decay).Shape(Envelope::Percussive(0.002, decay)), 1.0, at);
    at += step;
  }
  return out;
}

Sound Acorde(eng::Wave wave, std::initializer_list<std::string_view> notas, double decay, double length) {
  Sound out(length);
  // Equal shares keep the summed peaks within one note's full level: four notes get 0.25 each.
  double g = 1.0 / static_cast<double>(notas.size());
  for (auto n : notas) out.Mix(Sound::Tone(wave, Pitch::Note(n), length).Shape(Envelope::Percussive(0.003, decay)), g);
  return out;
}

}  // namespace content::recetas
