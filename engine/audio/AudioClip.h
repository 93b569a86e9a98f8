#pragma once
// A sound the mixer can play: immutable interleaved float samples, mono or stereo, at a
// fixed rate. Clips are shared (AudioClipRef) by the sound packs, the sources that hold
// them and the mixer voices that play them; the audio service keeps a clip alive for as
// long as a voice still plays it, so the game may drop its reference at any time.
//
// A mono clip plays the same sample on both channels. Sample values are nominally in
// -1..1; nothing is clipped until the final mix.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class AudioClip;
using AudioClipRef = std::shared_ptr<const AudioClip>;

class AudioClip {
 public:
  // `samples` holds frames × channels values, interleaved. channels is 1 or 2 and
  // sampleRate above 0 (anything else gives an empty mono clip at 48000 and a log line).
  AudioClip(std::string name, int channels, int sampleRate, std::vector<float> samples);
  static AudioClipRef Make(std::string name, int channels, int sampleRate, std::vector<float> samples);

  // Reads a RIFF/WAVE file: integer PCM of 8, 16, 24 or 32 bits, or IEEE float of 32 or
  // 64 bits (plain or WAVE_FORMAT_EXTENSIBLE), mono or stereo, any rate; the clip is
  // resampled to `targetRate` when the file's rate differs. On failure it returns null
  // and `error` holds one line naming the file and what is wrong with it.
  static AudioClipRef LoadWav(const std::string& path, int targetRate, std::string& error);
  // The same from the bytes of a file; `name` is used in messages and as the clip name.
  static AudioClipRef ParseWav(std::string_view bytes, std::string name, int targetRate, std::string& error);

  // A copy at another rate (windowed-sinc interpolation); the same clip when it matches.
  AudioClipRef Resampled(int targetRate) const;

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  int sampleRate() const { return sampleRate_; }
  int64_t frames() const { return frames_; }
  double length() const { return static_cast<double>(frames_) / sampleRate_; }
  const std::vector<float>& samples() const { return samples_; }
  // Sample of `channel` (0 left, 1 right) at `frame`; 0 outside the clip.
  float Sample(int64_t frame, int channel) const;
  // Largest absolute sample value.
  float Peak() const;

 private:
  std::string name_;
  int channels_ = 1;
  int sampleRate_ = 48000;
  int64_t frames_ = 0;
  std::vector<float> samples_;
};

}  // namespace eng
