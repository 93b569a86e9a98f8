/*
 * Synthesises the shield's chime from two FM strikes and a band of noise, then echoes, levels and
 * converts the mix into a clip. Each call renders it afresh.
 */
#include "content/player/SonidoEscudo.h"

#include "engine/audio/Sound.h"

namespace content {

eng::AudioClipRef CrearSonidoEscudo() {
  using eng::Envelope;
  using eng::Pitch;
  using eng::Sound;
  // Two bell strikes a fifth apart, then a glassy tail of filtered noise.
  Sound primera =
      Sound::Fm(Pitch::Note("E5"), 3.5, 2.2, Envelope::Exponential(0.25), 0.5).Shape(Envelope::Percussive(0.003, 0.45));
  Sound segunda =
      Sound::Fm(Pitch::Note("B5"), 3.5, 1.8, Envelope::Exponential(0.3), 0.6).Shape(Envelope::Percussive(0.003, 0.55));
  Sound brillo = Sound::Noise(0.5, 7, eng::NoiseColor::White)
                     .BandPass(7000, 2.0)
                     .Shape(Envelope::Points({{0, 0}, {0.08, 0.35}, {0.5, 0}}));
  // Levelling follows the mixing and the echo because both change the peak.
  return primera.Mix(segunda, 0.8, 0.07)
      .Mix(brillo, 0.25, 0.05)
      .Echo(0.11, 0.3, 2)
      .Normalize(0.7)
      .Fade(0.002, 0.05)
      .ToClip("escudo");
}

}  // namespace content
