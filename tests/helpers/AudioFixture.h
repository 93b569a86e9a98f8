#pragma once
// A headless engine with the audio service attached and the mix kept, for the audio
// tests: run frames, then read what was mixed frame by frame.
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"

namespace eng::testing {

struct HeadlessAudio {
  explicit HeadlessAudio(AudioSettings settings = Keep()) : audio(Audio::OpenHeadless(settings)) {
    audio->Attach(engine);
  }
  static AudioSettings Keep() {
    AudioSettings s;
    s.keepRender = true;
    return s;
  }
  AudioSource* NewSource(const char* name = "source") { return engine.CreateObject(name)->AddComponent<AudioSource>(); }
  void Run(int frames) { driver.RunFrames(frames); }
  int64_t rendered() const { return static_cast<int64_t>(audio->Rendered().size() / 2); }
  float Left(int64_t frame) const { return audio->Rendered()[static_cast<size_t>(2 * frame)]; }
  float Right(int64_t frame) const { return audio->Rendered()[static_cast<size_t>(2 * frame + 1)]; }
  // First frame at or after `from` whose left sample is not 0; -1 if none.
  int64_t FirstSound(int64_t from = 0) const {
    for (int64_t f = from; f < rendered(); ++f)
      if (Left(f) != 0) return f;
    return -1;
  }
  double Rms(int64_t from, int64_t to) const {
    double acc = 0;
    for (int64_t f = from; f < to; ++f) acc += double(Left(f)) * Left(f);
    return std::sqrt(acc / double(to - from));
  }

  Engine engine;
  std::unique_ptr<Audio> audio;
  HeadlessDriver driver{engine};
};

// A clip whose sample i is (i + 1) / 2^20: every position has its own exact value.
inline AudioClipRef RampClip(int frames, int rate = 48000) {
  std::vector<float> s(static_cast<size_t>(frames));
  for (int i = 0; i < frames; ++i) s[i] = std::ldexp(float(i + 1), -20);
  return AudioClip::Make("ramp", 1, rate, std::move(s));
}

// Sets environment variables for the life of a test and puts back what was there.
class ScopedEnv {
 public:
  ScopedEnv(std::initializer_list<std::pair<const char*, std::string>> vars) {
    for (auto& [name, value] : vars) {
      const char* old = std::getenv(name);
      saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
      ::setenv(name, value.c_str(), 1);
    }
  }
  ~ScopedEnv() {
    for (auto& [name, old] : saved_) {
      if (old)
        ::setenv(name, old->c_str(), 1);
      else
        ::unsetenv(name);
    }
  }

 private:
  std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

inline AudioClipRef ConstantClip(int frames, float level, int rate = 48000) {
  return AudioClip::Make("constant", 1, rate, std::vector<float>(static_cast<size_t>(frames), level));
}

}  // namespace eng::testing
