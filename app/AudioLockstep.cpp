#include "app/AudioLockstep.h"

#include <chrono>
#include <cmath>
#include <thread>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace laberinto {

AudioLockstep::AudioLockstep(eng::Engine& engine, eng::Audio& audio) : engine_(engine), audio_(audio) {
  // Held for a moment so that what has been mixed and the limit are taken together.
  audio_.HoldDevice();
  held_ = true;
  baseFrames_ = audio_.LiveFrames();
  audio_.LimitDevice(baseFrames_);
  audio_.ReleaseDevice();
  baseUnscaled_ = engine_.time.unscaledTime;
  audio_.SampleClock();
  hook_ = engine_.AddEndFrameHook([this](eng::Engine&) { EndFrame(); });
}

AudioLockstep::~AudioLockstep() {
  engine_.RemoveHook(hook_);
  if (held_) audio_.LimitDevice(-1);
}

void AudioLockstep::EndFrame() {
  if (!held_) return;
  const int64_t target = baseFrames_ + std::llround((engine_.time.unscaledTime - baseUnscaled_) *
                                                    static_cast<double>(audio_.sampleRate()));
  // The device may mix up to the frame's end and then waits in its own thread; however
  // late this thread comes back to look, it finds it there.
  audio_.LimitDevice(target);
  auto lastProgress = std::chrono::steady_clock::now();
  int64_t seen = audio_.LiveFrames();
  while (seen < target) {
    std::this_thread::yield();
    const int64_t now = audio_.LiveFrames();
    if (now != seen) {
      seen = now;
      lastProgress = std::chrono::steady_clock::now();
    } else if (std::chrono::steady_clock::now() - lastProgress > kStall) {
      held_ = false;
      audio_.LimitDevice(-1);
      eng::Log::Warning("The sound device stopped mixing; the game no longer waits for it.");
      return;
    }
  }
  overshoot_ = audio_.LiveFrames() - target;
  if (overshoot_ > 0) ++overshoots_;
}

}  // namespace laberinto
