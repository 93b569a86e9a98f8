#include "engine/audio/SdlAudioBackend.h"

#include <SDL.h>

#include <cstring>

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
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  const char* driver = SDL_GetCurrentAudioDriver();
  b->driver_ = driver ? driver : "unknown";
  b->obtainedFrames_ = got.samples;
  SDL_PauseAudioDevice(b->device_, 0);
  return b;
}

SdlAudioBackend::~SdlAudioBackend() {
  if (device_) {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

void SdlAudioBackend::Lock() { SDL_LockAudioDevice(device_); }
void SdlAudioBackend::Unlock() { SDL_UnlockAudioDevice(device_); }

// The device's thread: mix straight into SDL's buffer. Nothing else happens here.
void SdlAudioBackend::Callback(void* user, unsigned char* stream, int len) {
  auto* self = static_cast<SdlAudioBackend*>(user);
  self->mixer_.Mix(reinterpret_cast<float*>(stream), len / static_cast<int>(2 * sizeof(float)));
}

}  // namespace eng
