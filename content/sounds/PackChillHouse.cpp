// PackChillHouse: a laid-back house kit. A round four-on-the-floor kick, a clap, closed
// and open hats, a sub bass, soft plucked seventh chords and a filtered synth stab.
#include "content/sounds/Recetas.h"

namespace content::recetas {

using eng::Envelope;
using eng::Pitch;
using eng::Sound;
using eng::Wave;

PackCrudo ChillHouse() {
  PackCrudo p;
  p.teseo = Golpe(Wave::Sine, 150, 47, 0.07, 0.28);
  p.teseo.Drive(1.4).Mix(Siseo(4000, 0.006, 51), 0.3);  // kick with its click
  // Clap: three quick hand bursts and a short room.
  p.fuego = Sound(0.0);
  for (int i = 0; i < 3; ++i) p.fuego.Mix(Rafaga(1300, 1.1, 0.012, 52 + i), 0.9, 0.009 * i);
  p.fuego.Mix(Rafaga(1300, 0.9, 0.13, 56), 0.6, 0.02);
  p.arana = Siseo(8500, 0.03, 57);                   // closed hat
  p.vampiro = Siseo(6500, 0.24, 58).LowPass(12000);  // open hat
  // A plucked bass with some bite: a saw through a closing filter over a sine sub.
  p.slime = Sound::Tone(Wave::Saw, Pitch::Note("A2"), 0.2).LowPass(900).LowPass(1400);
  p.slime.Mix(Sound::Tone(Wave::Sine, Pitch::Note("A1"), 0.2), 0.6).Shape(Envelope::Adsr(0.004, 0.06, 0.6, 0.05, 0.14));
  p.fatuo = Acorde(Wave::Triangle, {"E4", "G4", "B4", "D5"}, 0.3, 0.32).LowPass(2600);           // soft Em7 pluck
  p.laser = Acorde(Wave::Saw, {"A3", "C4", "E4", "G4"}, 0.16, 0.2).LowPass(1700).LowPass(2400);  // stab
  // A woodblock "tok" with a touch of rim.
  p.pinchos = Golpe(Wave::Sine, 880, 820, 0.01, 0.07).Mix(Golpe(Wave::Sine, 1980, 1900, 0.01, 0.03), 0.35);
  p.pinchos.Mix(Rafaga(2500, 2.0, 0.01, 59), 0.3);
  // Effects
  p.click = Sound::Tone(Wave::Sine, 1560, 0.035).Shape(Envelope::Percussive(0.001, 0.03));
  p.morir = Acorde(Wave::Saw, {"A3", "C4", "E4"}, 0.6, 0.65).LowPass(900);
  p.morir.Mix(Acorde(Wave::Saw, {"F3", "A3", "C4"}, 0.5, 0.55).LowPass(600), 0.9, 0.25);
  p.puerta = Golpe(Wave::Sine, 110, 40, 0.3, 0.45).Drive(1.3);
  p.puerta.Mix(Sound::Noise(0.4, 60).BandPass(900, 0.7).Shape(Envelope::Points({{0, 0}, {0.15, 0.6}, {0.4, 0}})), 0.4);
  p.enemigoMuerto = Sound(0.0);
  p.enemigoMuerto.Mix(p.fuego, 0.8).Mix(Acorde(Wave::Triangle, {"E5", "B5"}, 0.15, 0.18), 0.7, 0.01);
  p.objetoNuevo = Arpegio(Wave::Triangle, {"E5", "G5", "B5", "D6", "E6"}, 0.07, 0.2).LowPass(4000);
  p.objetoNuevo.Echo(0.15, 0.35, 2);
  return p;
}

}  // namespace content::recetas
