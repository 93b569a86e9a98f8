#pragma once
// The synthesis toolkit's working material: a mono sound being authored, as float
// samples at a rate (48 000 Hz unless said otherwise). The sound packs are recipes
// written with it and rendered to clips when the game loads.
//
// Generators make a sound (a tone of a waveform following a pitch curve, noise,
// silence); the shaping operations change it in place and return it, so a recipe reads
// as one expression:
//
//   AudioClipRef kick = Sound::Tone(Wave::Sine, Pitch::Sweep(160, 45, 0.09), 0.35)
//       .Shape(Envelope::Percussive(0.001, 0.3))
//       .Mix(Sound::Noise(0.03).HighPass(3000).Shape(Envelope::Exponential(0.03)), 0.4)
//       .Drive(1.5)
//       .Fade(0.001, 0.01)
//       .Normalize(0.9)
//       .ToClip("kick");
//
// Everything is deterministic: noise takes a seed, so a pack renders the same every time.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Envelope.h"
#include "engine/audio/Pitch.h"

namespace eng {

enum class Wave {
  Sine,
  Triangle,
  Saw,      // rising ramp, band-limited
  Square,   // 50 % duty, band-limited
  Pulse25,  // 25 % duty, band-limited (the nasal tone of old consoles)
  Pulse12,  // 12.5 % duty, band-limited (thinner still)
};

enum class NoiseColor {
  White,  // flat spectrum: hats, snares, breath
  Pink,   // -3 dB per octave: softer rain and shakers
  Brown,  // -6 dB per octave: rumble and wind
};

class Sound {
 public:
  static constexpr int kDefaultRate = 48000;

  Sound() = default;
  // Silence of the given length.
  explicit Sound(double seconds, int sampleRate = kDefaultRate);
  // Takes samples as they are.
  Sound(std::vector<float> samples, int sampleRate);

  // --- generators (peak level 1 before shaping)
  static Sound Silence(double seconds, int sampleRate = kDefaultRate);
  static Sound Tone(Wave wave, const Pitch& pitch, double seconds, int sampleRate = kDefaultRate);
  static Sound Noise(double seconds, uint32_t seed = 1, NoiseColor color = NoiseColor::White,
                     int sampleRate = kDefaultRate);
  // Two-operator FM: a sine carrier following `pitch`, its phase modulated by a sine at
  // `ratio` × the carrier frequency with modulation index `index` (0 = plain sine), the
  // index following `indexEnvelope` (bells, metallic hits, electric pianos).
  static Sound Fm(const Pitch& pitch, double ratio, double index, const Envelope& indexEnvelope, double seconds,
                  int sampleRate = kDefaultRate);

  // --- shaping (in place; each returns *this)
  Sound& Shape(const Envelope& envelope);  // multiplies every sample by the envelope
  Sound& Gain(double factor);
  Sound& GainDb(double decibels);
  // Second-order filters (12 dB per octave); q 0.707 is flat, higher rings at the cut-off.
  Sound& LowPass(double cutoffHz, double q = 0.7071);
  Sound& HighPass(double cutoffHz, double q = 0.7071);
  Sound& BandPass(double centreHz, double q = 1.0);
  // Soft saturation: tanh(drive × x) / tanh(drive); 1 is gentle, 4 is dirty. 0 leaves it.
  Sound& Drive(double drive);
  // Adds `other` × gain starting `atSeconds` into this sound (layering); the sound grows
  // when the other reaches past its end. Rates must match (a mismatch logs and adds nothing).
  Sound& Mix(const Sound& other, double gain = 1.0, double atSeconds = 0.0);
  // Puts `other` after the end of this sound.
  Sound& Append(const Sound& other);
  // Feedback echo: `repeats` copies, each `delaySeconds` later and `feedback` × quieter.
  Sound& Echo(double delaySeconds, double feedback, int repeats);
  // Cuts the sound to `seconds` or pads it with silence.
  Sound& Trim(double seconds);
  // Scales so the largest absolute sample is `peak` (silence stays silence).
  Sound& Normalize(double peak = 0.9);
  // Linear fades: in over the first `inSeconds`, out over the last `outSeconds`. A few
  // milliseconds at both ends keep a clip from clicking where it starts and stops.
  Sound& Fade(double inSeconds, double outSeconds);

  // --- reading
  int sampleRate() const { return sampleRate_; }
  size_t size() const { return samples_.size(); }
  double length() const { return static_cast<double>(samples_.size()) / sampleRate_; }
  const std::vector<float>& samples() const { return samples_; }
  std::vector<float>& samples() { return samples_; }
  float Peak() const;
  // A mono clip of this sound.
  AudioClipRef ToClip(std::string name) const;

 private:
  std::vector<float> samples_;
  int sampleRate_ = kDefaultRate;
};

}  // namespace eng
