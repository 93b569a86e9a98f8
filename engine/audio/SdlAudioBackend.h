#pragma once
// The sound device, through SDL2: 32-bit float stereo at the mixer's rate, a buffer of
// the asked size; SDL converts if the hardware wants something else. The callback only
// calls the mixer. With SDL_AUDIODRIVER=disk the device writes the raw mix to
// SDL_DISKAUDIOFILE (set SDL_DISKAUDIODELAY=0 to run far faster than real time).
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/audio/AudioBackend.h"

namespace eng {

class Mixer;

class SdlAudioBackend : public AudioBackend {
 public:
  // Null with `error` set when SDL's audio or the device cannot be opened.
  static std::unique_ptr<SdlAudioBackend> Open(Mixer& mixer, int sampleRate, int bufferFrames,
                                               const std::string& deviceName, std::string& error);
  ~SdlAudioBackend() override;

  std::string name() const override { return "sdl:" + driver_; }
  bool threaded() const override { return true; }
  void Lock() override;
  void Unlock() override;
  void LimitMixing(int64_t frames) override;
  int obtainedBufferFrames() const { return obtainedFrames_; }
  bool LastBuffer(int64_t& frames, double& at) const override;
  void BeginClose() override;

 private:
  SdlAudioBackend(Mixer& mixer) : mixer_(mixer) {}
  static void Callback(void* user, unsigned char* stream, int len);
  Mixer& mixer_;
  unsigned int device_ = 0;
  std::thread closer_;   // closing the device (BeginClose)
  bool closed_ = false;  // by the closer, which has ended
  void FinishClose();
  std::string driver_;
  int obtainedFrames_ = 0;
  // LimitMixing's limit (negative: none), and what the waiting callback sleeps on.
  std::atomic<int64_t> limit_{-1};
  std::mutex limitMutex_;
  std::condition_variable limitMoved_;
  // The last buffer, published by the callback under a sequence count (odd = writing).
  std::atomic<uint32_t> stampSeq_{0};
  std::atomic<int64_t> stampFrames_{0};
  std::atomic<int64_t> stampNanos_{0};
};

}  // namespace eng
