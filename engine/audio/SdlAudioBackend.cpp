/*
 * Opens an SDL audio device whose callback thread pulls sound from the mixer, and lets the main
 * thread steer it. Open starts the device, LimitMixing holds the callback back or frees it, and
 * Lock keeps it out while shared state is touched. After each buffer the callback publishes a
 * frame count and a time, which LastBuffer reads without a lock. Closing can run on a thread of
 * its own, and Lock and the destructor wait for that thread.
 */
#include "engine/audio/SdlAudioBackend.h"

#include <SDL.h>

#include <chrono>
#include <cstring>
#include <system_error>

#include "engine/audio/Mixer.h"

namespace eng {

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(Mixer& mixer, int sampleRate, int bufferFrames,
                                                       const std::string& deviceName, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("SDL audio could not start: ") + SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<SdlAudioBackend> b(new SdlAudioBackend(mixer));
  SDL_AudioSpec want;
  SDL_zero(want);
  want.freq = sampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = static_cast<Uint16>(bufferFrames);
  want.callback = &SdlAudioBackend::Callback;
  want.userdata = b.get();
  SDL_AudioSpec got;
  SDL_zero(got);
  b->device_ = SDL_OpenAudioDevice(deviceName.empty() ? nullptr : deviceName.c_str(), 0, &want, &got, 0);
  if (b->device_ == 0) {
    error = std::string("no audio device: ") + SDL_GetError();
    // The destructor skips its own clean-up while device_ is 0, so the subsystem started above has
    // to be released here.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  const char* driver = SDL_GetCurrentAudioDriver();
  b->driver_ = driver ? driver : "unknown";
  b->obtainedFrames_ = got.samples;
  // SDL opens a device paused. The callback can first run after this line, when the fields above
  // are already filled in.
  SDL_PauseAudioDevice(b->device_, 0);
  return b;
}

SdlAudioBackend::~SdlAudioBackend() {
  if (device_) {
    LimitMixing(-1);  // a callback waiting at the limit would keep the device from closing
    FinishClose();
    if (!closed_) SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

// Closes the device on another thread so the caller need not wait. Does nothing when no device is
// open or a close has already begun. The limit is lifted first, since closing waits for a running
// callback to return.
void SdlAudioBackend::BeginClose() {
  if (!device_ || closed_ || closer_.joinable()) return;
  LimitMixing(-1);
  try {
    closer_ = std::thread([device = device_] { SDL_CloseAudioDevice(device); });
  } catch (const std::system_error&) {
    // No thread to be had: the destructor closes it.
  }
}

void SdlAudioBackend::FinishClose() {
  if (!closer_.joinable()) return;
  closer_.join();
  closed_ = true;
}

// Once closing has begun, the close is waited for instead: after it nothing but the
// caller reads the mixer.
void SdlAudioBackend::Lock() {
  FinishClose();
  if (!closed_) SDL_LockAudioDevice(device_);
}
void SdlAudioBackend::Unlock() {
  if (!closed_) SDL_UnlockAudioDevice(device_);
}

void SdlAudioBackend::LimitMixing(int64_t frames) {
  {
    // The store is made under the mutex so that it cannot fall between the callback's test of the
    // limit and its going to sleep, where the wake-up would be lost.
    std::lock_guard<std::mutex> lock(limitMutex_);
    limit_.store(frames, std::memory_order_release);
  }
  limitMoved_.notify_all();
}

// The device's thread: mix straight into SDL's buffer; under a limit, first wait until
// the buffer may start.
void SdlAudioBackend::Callback(void* user, unsigned char* stream, int len) {
  auto* self = static_cast<SdlAudioBackend*>(user);
  // Without a limit the mutex is never touched. The limit decides whether a buffer may start, not
  // where it ends, so mixing can run past it by part of a buffer.
  if (self->limit_.load(std::memory_order_acquire) >= 0) {
    std::unique_lock<std::mutex> lock(self->limitMutex_);
    self->limitMoved_.wait(lock, [self] {
      const int64_t limit = self->limit_.load(std::memory_order_acquire);
      return limit < 0 || self->mixer_.framesMixed() < limit;
    });
  }
  // len is in bytes and a stereo float frame takes 8, so 4096 bytes are 512 frames.
  self->mixer_.Mix(reinterpret_cast<float*>(stream), len / static_cast<int>(2 * sizeof(float)));
  int64_t nanos =
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
  // The count is odd from here until the second increment, which tells LastBuffer that the two
  // values may not belong together.
  self->stampSeq_.fetch_add(1, std::memory_order_acq_rel);
  self->stampFrames_.store(self->mixer_.framesMixed(), std::memory_order_relaxed);
  self->stampNanos_.store(nanos, std::memory_order_relaxed);
  self->stampSeq_.fetch_add(1, std::memory_order_release);
}

// Retries until both values come from the same buffer, that is, until the count is even and
// unchanged around the reads. The outputs are left alone when it returns false; the time is in
// seconds of the steady clock.
bool SdlAudioBackend::LastBuffer(int64_t& frames, double& at) const {
  for (;;) {
    uint32_t before = stampSeq_.load(std::memory_order_acquire);
    if (before & 1) continue;
    int64_t f = stampFrames_.load(std::memory_order_relaxed);
    int64_t n = stampNanos_.load(std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_acquire);
    if (stampSeq_.load(std::memory_order_relaxed) != before) continue;
    if (before == 0) return false;  // no buffer yet
    frames = f;
    at = static_cast<double>(n) * 1e-9;
    return true;
  }
}

}  // namespace eng
