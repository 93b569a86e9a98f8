#include "content/story/VocesPersonajes.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/sounds/SoundPackClips.h"
#include "engine/audio/Sound.h"
#include "engine/core/Prepared.h"

namespace content {

namespace {

using eng::Envelope;
using eng::Pitch;
using eng::Sound;
using eng::Wave;

// A vowel as its two lowest formants (Hz).
struct Vocal {
  double f1, f2;
};
constexpr Vocal kA{750, 1250}, kE{500, 1800}, kI{320, 2300}, kO{500, 900}, kU{350, 750};

// How a speaker talks.
struct Habla {
  Wave onda = Wave::Saw;
  double tono = 200;       // the voice's pitch (Hz)
  double silaba = 0.085;   // length of one syllable (s)
  double hueco = 0.025;    // silence between syllables (s)
  double q = 5;            // sharpness of the formants
  double formantes = 1.0;  // formant shift: above 1 a smaller head, below 1 a larger one
  double vibrato = 0;      // depth in semitones
  double aire = 0;         // breath noise mixed in, 0..1
  double saturacion = 1;   // drive: 1 none
  double eco = 0;          // feedback of a short echo, 0 none
};

// One syllable: the voice's source glides from `desde` to `hasta` times its pitch and is
// shaped by the vowel's formants.
Sound Silaba(const Habla& h, const Vocal& v, double desde, double hasta, double largo, uint32_t semilla) {
  Pitch p = Pitch::Sweep(h.tono * desde, h.tono * hasta, largo);
  if (h.vibrato > 0) p.Vibrato(6.0, h.vibrato);
  Sound fuente = Sound::Tone(h.onda, p, largo);
  if (h.aire > 0) fuente.Mix(Sound::Noise(largo, semilla, eng::NoiseColor::Pink), h.aire);
  Sound f1 = fuente;
  f1.BandPass(v.f1 * h.formantes, h.q);
  Sound f2 = fuente;
  f2.BandPass(v.f2 * h.formantes, h.q * 1.3);
  f1.Mix(f2, 0.55).Mix(fuente.LowPass(v.f1 * h.formantes * 0.9), 0.25);
  f1.Shape(Envelope::Adsr(0.012, 0.03, 0.75, std::min(0.04, largo / 3), largo - std::min(0.04, largo / 3)));
  return f1;
}

// A line of babble: one syllable per (vowel, start, end) entry.
struct Paso {
  Vocal vocal;
  double desde, hasta;
  double largo = 1;  // times the speaker's syllable
};

Sound Frase(const Habla& h, std::initializer_list<Paso> pasos, uint32_t semilla) {
  Sound s(0.0);
  for (const Paso& p : pasos) {
    s.Append(Silaba(h, p.vocal, p.desde, p.hasta, h.silaba * p.largo, semilla++));
    s.Append(Sound::Silence(h.hueco));
  }
  if (h.saturacion > 1) s.Drive(h.saturacion);
  if (h.eco > 0) s.Append(Sound::Silence(0.25)).Echo(0.11, h.eco, 3);
  return s;
}

double Rms(const Sound& s) {
  const float pico = s.Peak();
  double acc = 0;
  size_t n = 0;
  for (float x : s.samples())
    if (std::fabs(x) > pico * 0.01f) {
      acc += static_cast<double>(x) * x;
      ++n;
    }
  return n ? std::sqrt(acc / static_cast<double>(n)) : 0;
}

// Finished as the packs' effects are: no DC, clean ends, one loudness over the sounding
// part, never past the peak limit.
eng::AudioClipRef Terminar(Sound s, const std::string& nombre) {
  if (s.length() > 1.2) s.Trim(1.2);
  s.HighPass(60.0);
  double suma = 0;
  for (float v : s.samples()) suma += v;
  const double media = s.size() ? suma / static_cast<double>(s.size()) : 0;
  for (float& v : s.samples()) v = static_cast<float>(v - media);
  s.Fade(0.0015, std::min(0.012, s.length() / 4));
  double g = kVozRms / std::max(1e-9, Rms(s));
  g = std::min(g, kClipPeakLimit / std::max(1e-9, static_cast<double>(s.Peak())));
  s.Gain(g);
  return s.ToClip("voz." + nombre);
}

VocesDialogo Crear() {
  VocesDialogo v;
  // Hera: a queen's voice, bright and sure of itself.
  Habla hera{Wave::Triangle, 250, 0.085, 0.02, 6, 1.12, 0.15};
  hera.aire = 0.05;
  v.hera[0] =
      Terminar(Frase(hera, {{kA, 1, 1.02}, {kE, 1.05, 1}, {kO, 0.98, 0.95}, {kA, 0.95, 0.88, 1.3}}, 11), "hera0");
  Habla impaciente = hera;
  impaciente.silaba = 0.065;
  impaciente.hueco = 0.012;
  v.hera[1] =
      Terminar(Frase(impaciente, {{kE, 1.1, 1.15}, {kI, 1.2, 1.2}, {kE, 1.2, 1.3}, {kA, 1.3, 1.45, 1.2}}, 12), "hera1");
  v.hera[2] = Terminar(Frase(hera, {{kA, 1.2, 1.35}, {kA, 1.3, 1.15}, {kA, 1.2, 1.05}}, 13), "hera2");
  Habla susurro = hera;
  susurro.aire = 0.6;
  v.hera[3] = Terminar(Frase(susurro, {{kI, 1, 1}, {kU, 0.95, 0.9}, {kI, 0.9, 0.85}}, 14), "hera3");
  Habla solemne = hera;
  solemne.tono = 210;
  solemne.silaba = 0.12;
  solemne.vibrato = 0.25;
  solemne.eco = 0.25;
  v.hera[4] = Terminar(Frase(solemne, {{kO, 1, 1}, {kA, 1, 0.95}, {kO, 0.95, 0.9, 1.4}}, 15), "hera4");
  v.hera[5] = Terminar(Frase(hera, {{kA, 0.95, 1.15, 1.4}, {kE, 1.2, 1.1}, {kO, 1.05, 0.85, 1.5}}, 16), "hera5");
  v.personajes[0] = v.hera[0];

  // Hercules: a big man's chest voice, short and loud.
  Habla herc{Wave::Saw, 98, 0.09, 0.03, 4, 0.85};
  herc.saturacion = 1.6;
  v.personajes[1] =
      Terminar(Frase(herc, {{kO, 1.1, 1}, {kA, 1.05, 1.1}, {kU, 1, 0.9}, {kA, 1.1, 0.8, 1.2}}, 21), "herc");
  // The minotaur: a growl with a man's vowels.
  Habla mino{Wave::Saw, 120, 0.1, 0.03, 4, 0.8};
  mino.saturacion = 2.4;
  mino.aire = 0.15;
  v.personajes[2] = Terminar(Frase(mino, {{kU, 0.95, 1.05}, {kO, 1, 0.95}, {kA, 1, 0.85, 1.3}}, 31), "mino");
  // Theseus: a prince, clear and a little too pleased with himself.
  Habla tese{Wave::Square, 150, 0.08, 0.02, 6, 1.0};
  v.personajes[3] =
      Terminar(Frase(tese, {{kE, 1, 1.1}, {kA, 1.15, 1.2}, {kI, 1.1, 1}, {kO, 1.05, 0.9, 1.3}}, 41), "tese");
  // The developer: the game's own chip, beeping.
  Habla deve{Wave::Pulse25, 520, 0.06, 0.03, 2, 1.0};
  v.personajes[4] = Terminar(Frase(deve, {{kE, 1, 1}, {kI, 1.5, 1.5}, {kE, 1.25, 1.25}, {kA, 1, 1.33}}, 51), "deve");
  // The bull: one long falling moo.
  Habla toro{Wave::Saw, 118, 0.5, 0.02, 3, 0.75, 0.2};
  toro.saturacion = 1.4;
  v.personajes[5] = Terminar(Frase(toro, {{kU, 1.0, 0.78, 1}, {kO, 0.8, 0.7, 0.45}}, 61), "toro");
  // Hades: low and slow, from far below.
  Habla hade{Wave::Saw, 72, 0.13, 0.04, 5, 0.8, 0.3};
  hade.eco = 0.45;
  v.personajes[6] = Terminar(Frase(hade, {{kO, 1, 0.95}, {kU, 0.95, 0.9}, {kO, 0.9, 0.8, 1.4}}, 71), "hade");
  // Pseudologos: a whisper that cannot be pinned down.
  Habla pseu{Wave::Pulse12, 190, 0.09, 0.02, 7, 1.1, 0.6};
  pseu.aire = 0.9;
  pseu.eco = 0.3;
  v.personajes[7] = Terminar(Frase(pseu, {{kI, 1.2, 0.9}, {kE, 0.9, 1.3}, {kI, 1.3, 0.8}, {kU, 0.8, 0.7}}, 81), "pseu");
  // The grimoire: pages that shimmer as they turn.
  Habla grim{Wave::Sine, 880, 0.07, 0.01, 3, 1.6};
  grim.eco = 0.4;
  v.personajes[8] = Terminar(Frase(grim, {{kI, 1, 1}, {kE, 1.26, 1.26}, {kI, 1.5, 1.5}, {kA, 2, 2, 1.6}}, 91), "grim");
  return v;
}

}  // namespace

namespace {
eng::Prepared<VocesDialogo>& Preparadas() {
  static eng::Prepared<VocesDialogo> preparadas("speakers' voices", Crear);
  return preparadas;
}
}  // namespace

void PrepararVocesDeLosPersonajes() { Preparadas().Start(); }

const VocesDialogo& VocesDeLosPersonajes() {
  static const VocesDialogo voces = Preparadas().Take();
  return voces;
}

}  // namespace content
