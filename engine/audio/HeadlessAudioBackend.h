#pragma once
// The backend without a device: it mixes on the main thread, in blocks of the device
// buffer size, as many frames as it is asked for (the audio service asks for as many
// as the game's unscaled clock advanced). What it mixes can be kept in memory, handed
// to a tap, and written to a WAV file. It serves the tests (headless), the game when no
// device opens (silent: nothing kept), and --audio-out captures.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/WavWriter.h"

namespace eng {

class Mixer;

class HeadlessAudioBackend : public AudioBackend {
 public:
  using Tap = std::function<void(const float* samples, int frames, int64_t firstFrame)>;

  HeadlessAudioBackend(Mixer& mixer, int bufferFrames, bool keepRender, std::string name);
  ~HeadlessAudioBackend() override;

  std::string name() const override { return name_; }
  bool threaded() const override { return false; }
  void Advance(int64_t frames) override;

  const std::vector<float>& rendered() const { return rendered_; }
  void SetTap(Tap tap) { tap_ = std::move(tap); }
  bool StartCapture(const std::string& path, int sampleRate, std::string& error);
  bool StopCapture();
  bool capturing() const { return capture_.isOpen(); }
  // Nobody listens to this run: blocks that no capture, tap or kept render takes are
  // mixed unheard (Mixer::Mix). Set it before the first block, for the whole run.
  void SetUnheard(bool unheard) { unheard_ = unheard; }

 private:
  Mixer& mixer_;
  int bufferFrames_;
  bool keepRender_;
  std::string name_;
  std::vector<float> block_;
  std::vector<float> rendered_;
  Tap tap_;
  WavWriter capture_;
  bool captureFailed_ = false;
  bool unheard_ = false;
};

}  // namespace eng
