// PackJazz: a small jazz combo. A felt kick, brushes, hi-hat, a ride cymbal, an upright
// bass, a vibraphone and an electric piano's rootless chords.
#include "content/sounds/Recetas.h"

namespace content::recetas {

using eng::Envelope;
using eng::Pitch;
using eng::Sound;
using eng::Wave;

namespace {
// `decay` is used twice, as the last argument of the FM voice and as the span of its percussive
// shape, so one number sets how long a note rings.
Sound Vibrafono(std::string_view nota, double decay) {
  Sound s = Sound::Fm(Pitch::Note(nota), 4.0, 0.9, Envelope::Exponential(0.12), decay)
                .Shape(Envelope::Percussive(0.002, decay));
  return s;
}
}  // namespace

// Each noise layer has its own seed, 71 to 78, so no two share a noise pattern and every render
// repeats exactly. The order matters in one place: `morir` reuses `fuego`, which must be built
// first.
PackCrudo Jazz() {
  PackCrudo p;
  p.teseo = Golpe(Wave::Sine, 100, 54, 0.05, 0.3);
  p.teseo.Mix(Sound::Noise(0.03, 71).LowPass(300).Shape(Envelope::Exponential(0.03)), 0.4);  // felt kick
  p.fuego = Sound::Noise(0.22, 72, eng::NoiseColor::Pink)
                .BandPass(2600, 0.6)
                .Shape(Envelope::Points({{0, 0}, {0.006, 0.8}, {0.02, 1}, {0.12, 0.3}, {0.22, 0}}));  // brush swish
  p.arana = Siseo(6200, 0.04, 73).BandPass(9000, 0.8);                                                // hi-hat chick
  p.vampiro = Sound::Fm(Pitch(430), 2.76, 4.0, Envelope::Exponential(0.2), 0.3).Shape(Envelope::Percussive(0.001, 0.3));
  // The high-pass comes before the mix, so it thins only the bell tone; the hiss brings its own
  // 7000 Hz cut.
  p.vampiro.HighPass(1500).Mix(Siseo(7000, 0.3, 74), 0.5);  // ride
  p.slime =
      Sound::Tone(Wave::Triangle, Pitch::Note("E2"), 0.32).Mix(Sound::Tone(Wave::Sine, Pitch::Note("E3"), 0.32), 0.3);
  // The bass is filtered before the pluck goes in, because a 750 Hz low-pass afterwards would dull
  // a burst centred on 900 Hz.
  p.slime.LowPass(750).Shape(Envelope::Percussive(0.004, 0.32));
  p.slime.Mix(Rafaga(900, 1.5, 0.015, 75), 0.2);  // the finger's pluck
  p.fatuo = Vibrafono("F5", 0.3);
  p.laser = Sound(0.25);
  // F, A, C and E are the third, fifth, seventh and ninth of a D minor ninth whose root is left
  // out. All four start together.
  for (auto n : {"F3", "A3", "C4", "E4"})
    p.laser.Mix(
        Sound::Fm(Pitch::Note(n), 1.0, 1.4, Envelope::Exponential(0.2), 0.25).Shape(Envelope::Percussive(0.002, 0.24)),
        0.3);
  p.pinchos = Rafaga(1800, 3.0, 0.03, 76);
  p.pinchos.Mix(Golpe(Wave::Sine, 1150, 1050, 0.01, 0.025), 0.6);  // cross-stick
  // Effects
  p.click = Golpe(Wave::Sine, 1900, 1700, 0.01, 0.03);
  p.morir = Sound(0.0);
  {
    const char* linea[] = {"A2", "G2", "F2", "E2"};  // a walking bass falling away
    // Notes start every 0.15 s but last 0.3 s, so each overlaps the next: starts at 0, 0.15, 0.3
    // and 0.45, with the last ending at 0.75 s.
    for (int i = 0; i < 4; ++i)
      p.morir.Mix(
          Sound::Tone(Wave::Triangle, Pitch::Note(linea[i]), 0.3).LowPass(700).Shape(Envelope::Percussive(0.004, 0.3)),
          1.0, 0.15 * i);
    p.morir.Mix(p.fuego, 0.5, 0.45);
  }
  p.puerta = Golpe(Wave::Sine, 85, 45, 0.1, 0.4);
  p.puerta.Mix(Siseo(5000, 0.5, 77).Shape(Envelope::Points({{0, 0}, {0.2, 0.7}, {0.5, 0}})), 0.35);
  p.enemigoMuerto = Rafaga(2100, 2.0, 0.05, 78);
  p.enemigoMuerto.Mix(Vibrafono("C6", 0.2), 0.8, 0.01);
  p.objetoNuevo = Sound(0.0);
  {
    const char* notas[] = {"C5", "E5", "G5", "B5", "D6"};  // Cmaj9 on the vibes
    for (int i = 0; i < 5; ++i) p.objetoNuevo.Mix(Vibrafono(notas[i], 0.35), 0.8, 0.06 * i);
  }
  return p;
}

}  // namespace content::recetas
