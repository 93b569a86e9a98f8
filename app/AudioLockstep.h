#pragma once
// Keeps a sound device that has no pace of its own (SDL's disk driver, which writes
// the mix to a file as fast as it is asked) exactly in step with the game: at the end
// of every frame the device may mix up to the frames of sound the game's unscaled clock
// advanced, and its thread waits there (Audio::LimitDevice) until the next frame's end,
// so a main thread that a busy machine puts aside for a while lets no buffer too many through.
// With a device buffer that divides one frame's worth of sound (1600 frames at 48 kHz
// and 30 frames per second) the audio clock the game reads at every frame start is then
// exactly its own clock, so a capture can be judged sample by sample against the game's
// frames, whatever the speed of the machine.
//
// If the device stops mixing (it was closed, or it makes no progress for ten seconds of
// real time, far beyond what a busy machine delays a thread by) the lockstep lets it
// go for good and says so in the log.
#include <chrono>
#include <cstdint>

namespace eng {
class Audio;
class Engine;
}  // namespace eng

namespace laberinto {

class AudioLockstep {
 public:
  // The device buffer the lockstep wants at `sampleRate` and `framesPerSecond`.
  static int BufferFrames(int sampleRate, int framesPerSecond) { return sampleRate / framesPerSecond; }

  AudioLockstep(eng::Engine& engine, eng::Audio& audio);
  ~AudioLockstep();
  AudioLockstep(const AudioLockstep&) = delete;
  AudioLockstep& operator=(const AudioLockstep&) = delete;

  // How long the device may make no progress before the lockstep gives up on it.
  static constexpr std::chrono::seconds kStall{10};

  bool active() const { return held_; }
  // Frames of sound the device mixed beyond the game's clock at the last frame end.
  int64_t lastOvershoot() const { return overshoot_; }
  // Frames at whose end the device had mixed more than the game's clock asked for.
  int64_t overshoots() const { return overshoots_; }

 private:
  void EndFrame();
  eng::Engine& engine_;
  eng::Audio& audio_;
  int hook_ = 0;
  bool held_ = false;
  int64_t baseFrames_ = 0;
  double baseUnscaled_ = 0;
  int64_t overshoot_ = 0;
  int64_t overshoots_ = 0;
};

}  // namespace laberinto
