// PackBeatbox: mouth percussion. Lip kicks, breathy snares, hissed hats, a hummed bass
// and a whistle: every sound is a voice, shaped by the mouth's resonances.
#include "content/sounds/Recetas.h"

namespace content::recetas {

using eng::Envelope;
using eng::Pitch;
using eng::Sound;
using eng::Wave;

PackCrudo Beatbox() {
  PackCrudo p;
  // "b": the lip pop and the chest.
  p.teseo = Golpe(Wave::Sine, 115, 48, 0.06, 0.2);
  p.teseo.Mix(Sound::Noise(0.02, 31).LowPass(700).Shape(Envelope::Exponential(0.02)), 0.6);
  // "pff": a breathy snare.
  p.fuego =
      Sound::Noise(0.16, 32).BandPass(1900, 0.9).Shape(Envelope::Points({{0, 0}, {0.004, 1}, {0.035, 0.5}, {0.16, 0}}));
  p.fuego.Mix(Golpe(Wave::Sine, 240, 180, 0.02, 0.04), 0.35);
  // "ts": the hat.
  p.arana = Sound::Noise(0.07, 33).HighPass(5200).BandPass(8500, 0.9).Shape(
      Envelope::Points({{0, 0}, {0.004, 1}, {0.02, 0.4}, {0.07, 0}}));
  // "mmm": a hummed bass, a low buzz through closed lips.
  p.slime = Sound::Tone(Wave::Saw, Pitch(65.4).Vibrato(5, 0.15), 0.2)
                .LowPass(320)
                .LowPass(320)
                .Shape(Envelope::Adsr(0.008, 0.04, 0.7, 0.05, 0.14));
  // "wii": a whistle.
  p.fatuo =
      Sound::Tone(Wave::Sine, Pitch(1480).Vibrato(7, 0.35), 0.15).Shape(Envelope::Adsr(0.006, 0.03, 0.6, 0.06, 0.09));
  p.fatuo.Mix(Sound::Noise(0.15, 34).BandPass(1480, 4).Shape(Envelope::Exponential(0.12)), 0.15);
  // "zzip": a buzzing zip through a vowel.
  p.laser = Sound::Tone(Wave::Saw, Pitch::Sweep(260, 1100, 0.11), 0.13)
                .BandPass(1300, 1.8)
                .Shape(Envelope::Adsr(0.004, 0.03, 0.8, 0.03, 0.1));
  // "k": the tongue click rimshot.
  p.vampiro = Rafaga(3300, 2.0, 0.035, 35);
  p.vampiro.Mix(Golpe(Wave::Sine, 950, 800, 0.01, 0.025), 0.5);
  // "brrr": a lip roll, thirty flutters a second.
  {
    std::vector<std::pair<double, double>> pts{{0, 0}};
    for (int i = 0; i < 6; ++i) {
      double t = i / 30.0;
      double fall = 1.0 - i / 7.0;
      pts.push_back({t + 0.006, fall});
      pts.push_back({t + 0.03, 0.15 * fall});
    }
    pts.push_back({0.2, 0});
    p.pinchos = Sound::Noise(0.2, 36).LowPass(1400).BandPass(600, 0.7).Shape(Envelope::Points(pts));
  }
  // Effects
  p.click = Rafaga(4200, 2.5, 0.015, 37);  // "tk"
  p.morir = Sound::Tone(Wave::Saw, Pitch::Sweep(300, 85, 0.55), 0.6)
                .BandPass(700, 1.4)
                .LowPass(1800)
                .Shape(Envelope::Adsr(0.02, 0.1, 0.8, 0.2, 0.4));  // "woooow"
  p.puerta = Golpe(Wave::Sine, 90, 42, 0.25, 0.42);
  p.puerta.Mix(Sound::Noise(0.3, 38).LowPass(400).Shape(Envelope::Exponential(0.25)), 0.5);  // "doom"
  p.enemigoMuerto = Sound::Noise(0.12, 39).BandPass(1200, 1.0).Shape(Envelope::Percussive(0.002, 0.12));
  p.enemigoMuerto.Mix(Golpe(Wave::Sine, 520, 300, 0.05, 0.1), 0.6);           // "pah!"
  p.objetoNuevo = Arpegio(Wave::Sine, {"G5", "C6", "E6", "G6"}, 0.08, 0.16);  // whistled fanfare
  return p;
}

}  // namespace content::recetas
