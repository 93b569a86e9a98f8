#include "content/bosses/SonidoSaltoTeseo.h"

#include "content/sounds/SoundPackClips.h"
#include "engine/audio/Envelope.h"
#include "engine/audio/Pitch.h"
#include "engine/audio/Sound.h"

namespace content {

eng::AudioClipRef SonidoSaltoTeseo() {
  using eng::Envelope;
  using eng::Pitch;
  using eng::Sound;
  // Rendered once per process: every template made afterwards shares the clip.
  static const eng::AudioClipRef clip = [] {
    const double largo = 0.9;
    // The spring: a low thud under the rising whoosh.
    Sound s = Sound::Tone(eng::Wave::Sine, Pitch::Sweep(110, 55, 0.12), 0.25).Shape(Envelope::Percussive(0.002, 0.25));
    s.Gain(0.8);
    Sound aire = Sound::Noise(largo, 71).BandPass(700, 1.2);
    aire.Shape(Envelope::Points({{0, 0}, {0.35, 1}, {0.55, 0.6}, {largo, 0}}));
    Sound tono = Sound::Tone(eng::Wave::Triangle, Pitch::Sweep(180, 520, 0.45), largo);
    tono.Shape(Envelope::Points({{0, 0}, {0.3, 0.5}, {0.5, 0.2}, {largo, 0}}));
    s.Mix(aire, 0.6, 0.02).Mix(tono, 0.35, 0.02);
    // The shield's clang at the top of the arc.
    Sound bronce =
        Sound::Fm(Pitch(660), 1.41, 3.0, Envelope::Exponential(0.3), 0.5).Shape(Envelope::Percussive(0.001, 0.5));
    s.Mix(bronce, 0.45, 0.42);
    return TerminarEfecto(std::move(s), "Teseo.salto");
  }();
  return clip;
}

}  // namespace content
