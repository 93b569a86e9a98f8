// PackRetro: an old console's sound chip. Square and pulse waves, a triangle bass and a
// noise channel; every sound is short and dry, with the stepped arpeggios of chip music.
#include "content/sounds/Recetas.h"

namespace content::recetas {

using eng::Envelope;
using eng::Pitch;
using eng::Sound;
using eng::Wave;

PackCrudo Retro() {
  PackCrudo p;
  // Runes
  p.teseo = Golpe(Wave::Triangle, 240, 52, 0.07, 0.22);  // the chip kick
  p.fuego = Sound::Noise(0.13, 11).HighPass(900).Shape(Envelope::Percussive(0.001, 0.12));
  p.fuego.Mix(Golpe(Wave::Square, 260, 170, 0.03, 0.06), 0.45);  // noise snare with a tonal snap
  p.arana = Siseo(7500, 0.035, 12);                              // closed chip hat
  p.slime = Sound::Tone(Wave::Triangle, Pitch::Sweep(82, 150, 0.12), 0.2).Shape(Envelope::Percussive(0.002, 0.2));
  p.fatuo = Arpegio(Wave::Pulse25, {"E5", "B5", "E6"}, 0.028, 0.06);  // a twinkling triad
  p.laser = Sound::Tone(Wave::Square, Pitch::Sweep(1900, 180, 0.12), 0.14).Shape(Envelope::Percussive(0.001, 0.14));
  p.vampiro = Arpegio(Wave::Pulse12, {"A4", "C5"}, 0.06, 0.09);
  p.vampiro.LowPass(3500);
  p.pinchos = Sound::Tone(Wave::Square, 1245, 0.07).Mix(Sound::Tone(Wave::Square, 1867, 0.07), 0.7);
  p.pinchos.BandPass(2200, 1.2).Shape(Envelope::Percussive(0.0005, 0.07));
  // Effects
  p.click = Sound::Tone(Wave::Pulse25, 1320, 0.025).Shape(Envelope::Percussive(0.0005, 0.025));
  p.morir = Arpegio(Wave::Square, {"C5", "G4", "Eb4", "C4", "G3"}, 0.1, 0.16);
  p.morir.Mix(Sound::Tone(Wave::Triangle, Pitch::Sweep(130, 40, 0.4), 0.45).Shape(Envelope::Percussive(0.002, 0.45)),
              0.8, 0.4);
  p.puerta = Sound::Noise(0.4, 13, eng::NoiseColor::Brown).LowPass(500).Shape(Envelope::Percussive(0.004, 0.38));
  p.puerta.Mix(Golpe(Wave::Square, 120, 55, 0.2, 0.35).LowPass(900), 0.6);
  p.enemigoMuerto =
      Sound::Tone(Wave::Square, Pitch::Sweep(380, 1700, 0.09), 0.12).Shape(Envelope::Percussive(0.001, 0.12));
  p.enemigoMuerto.Mix(Sound::Noise(0.08, 14).HighPass(2000).Shape(Envelope::Exponential(0.08)), 0.5);
  p.objetoNuevo = Arpegio(Wave::Pulse25, {"C5", "E5", "G5", "C6", "E6", "G6"}, 0.065, 0.14);
  return p;
}

}  // namespace content::recetas
