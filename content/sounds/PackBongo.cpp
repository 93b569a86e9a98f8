// PackBongo: hand drums. Congas, bongos, a cajón, a shaker, a clave and a cowbell: round
// skin tones with the slap of the hand, warm and woody, no electronics.
#include "content/sounds/Recetas.h"

namespace content::recetas {

using eng::Envelope;
using eng::Pitch;
using eng::Sound;
using eng::Wave;

namespace {
// A skin: a falling sine body and the hand's slap on top.
Sound Parche(double fromHz, double toHz, double decay, double slap, uint32_t seed) {
  Sound s = Golpe(Wave::Sine, fromHz, toHz, 0.03, decay);
  s.Mix(Sound::Tone(Wave::Sine, Pitch::Sweep(fromHz * 1.5, toHz * 1.5, 0.03), decay * 0.5)
            .Shape(Envelope::Percussive(0.001, decay * 0.5)),
        0.25);
  s.Mix(Rafaga(2400, 1.2, 0.03, seed), slap);
  return s;
}
}  // namespace

PackCrudo Bongo() {
  PackCrudo p;
  p.teseo = Parche(150, 72, 0.32, 0.25, 21);  // the low djembe
  p.fuego = Parche(360, 320, 0.12, 0.8, 22);  // open conga slap
  p.arana = Sound::Noise(0.08, 23, eng::NoiseColor::Pink)
                .BandPass(6500, 1.4)
                .Shape(Envelope::Points({{0, 0}, {0.012, 1}, {0.03, 0.45}, {0.08, 0}}));  // shaker
  p.slime = Parche(190, 112, 0.26, 0.15, 24);                                             // tumba
  p.fatuo = Parche(620, 540, 0.09, 0.4, 25);                                              // high bongo
  p.laser = Sound::Tone(Wave::Sine, 740, 0.2)
                .Mix(Sound::Tone(Wave::Sine, 1115, 0.2), 0.45)
                .Shape(Envelope::Percussive(0.001, 0.18));
  p.laser.Mix(Siseo(3000, 0.03, 26), 0.35);  // timbale with its rim
  // Cajón played at its edge: a short wooden body and the rattle of its snares.
  p.vampiro = Golpe(Wave::Sine, 230, 190, 0.02, 0.08);
  p.vampiro.Mix(Rafaga(3200, 0.9, 0.11, 27), 1.3);
  p.pinchos = Sound::Tone(Wave::Square, 545, 0.17).Mix(Sound::Tone(Wave::Square, 815, 0.17), 0.8);
  p.pinchos.BandPass(820, 2.2).Shape(Envelope::Percussive(0.001, 0.16));  // cowbell
  // Effects
  p.click = Sound::Tone(Wave::Sine, 2450, 0.04).Shape(Envelope::Percussive(0.0005, 0.035));  // clave
  p.morir = Sound(0.0);
  {
    const double hz[] = {330, 260, 200, 150};
    for (int i = 0; i < 4; ++i) p.morir.Mix(Parche(hz[i], hz[i] * 0.8, 0.16, 0.3, 28 + i), 0.9, 0.11 * i);
    p.morir.Mix(Parche(110, 60, 0.5, 0.2, 40), 1.0, 0.46);
  }
  p.puerta = Parche(95, 50, 0.45, 0.3, 41);
  p.puerta.Mix(p.arana, 0.5, 0.02).Mix(p.arana, 0.4, 0.12);
  p.enemigoMuerto = Parche(420, 380, 0.1, 0.9, 42);
  p.enemigoMuerto.Mix(Parche(640, 560, 0.1, 0.5, 43), 0.8, 0.035);  // a flam
  p.objetoNuevo = Sound(0.0);
  {
    const char* notas[] = {"C5", "E5", "G5", "C6"};
    for (int i = 0; i < 4; ++i)
      p.objetoNuevo.Mix(Sound::Fm(Pitch::Note(notas[i]), 4.0, 1.2, Envelope::Exponential(0.08), 0.3)
                            .Shape(Envelope::Percussive(0.001, 0.28)),
                        0.8, 0.07 * i);  // marimba
  }
  return p;
}

}  // namespace content::recetas
