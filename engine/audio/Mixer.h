#pragma once
// The mixer: plain C++ with no device in it. It owns the voices of every source, the
// master gain and the two mix filters, and turns commands from the main thread into
// interleaved stereo float frames. Whoever mixes (the device callback, or the headless
// backend on the main thread) calls Mix; everything else reads the published counters.
//
// Real-time rules: Mix and DrainCommands never allocate, never lock and never log.
// All storage is made in the constructor.
//
// Voices: each source has one main voice (Play, PlayScheduled) and borrows voices from
// a shared pool for its one-shots and for sounds that ring out after a clip change. A
// stopped or replaced sound fades out over kDeclickFrames on a pool voice. When the pool
// is full the oldest pool voice is taken.
//
// Place: each source has a pan (constant power, see Pan.h). A sound keeps the place its
// source had when it began (a sound ringing out after a clip change stays where it was);
// a change of place reaches a sound still waiting to start.
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/Biquad.h"
#include "engine/audio/CommandQueue.h"
#include "engine/audio/MixerCommand.h"

namespace eng {

class AudioClip;

class Mixer {
 public:
  struct Config {
    int sampleRate = 48000;
    int maxSources = 256;
    int maxVoices = 64;
    int queueCapacity = 4096;
  };
  static constexpr int kDeclickFrames = 96;  // 2 ms at 48 kHz

  explicit Mixer(const Config& config);
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  // --- producer side (main thread)
  bool Push(const MixerCommand& cmd) { return queue_.Push(cmd); }

  // --- published state (any thread)
  int64_t framesMixed() const { return framesMixed_.load(std::memory_order_acquire); }
  // Voices sounding or waiting when the last Mix ended (safe to read from any thread).
  int voicesInUse() const { return voicesInUse_.load(std::memory_order_acquire); }
  uint64_t consumedSeq() const { return consumedSeq_.load(std::memory_order_acquire); }
  uint32_t startedGeneration(uint32_t source) const { return started_[source].load(std::memory_order_acquire); }
  uint32_t endedGeneration(uint32_t source) const { return ended_[source].load(std::memory_order_acquire); }
  // True while some voice plays or waits to play `clip`.
  bool UsesClip(const AudioClip* clip) const;
  int sampleRate() const { return config_.sampleRate; }
  int maxSources() const { return config_.maxSources; }

  // --- consumer side (the thread that mixes, or the holder of the device lock)
  void DrainCommands();
  // Drains the commands, then mixes `frames` interleaved stereo frames into `out`.
  // Unheard (`heard` false) every voice, fade, ramp and filter cutoff moves on exactly
  // as when heard, but no sample is summed or filtered and `out` is left as it was:
  // for a headless run nobody listens to. The filters' memory of past samples is not
  // kept meanwhile, so a mix heard after unheard ones can differ from one that was
  // heard all along in its first milliseconds.
  void Mix(float* out, int frames, bool heard = true);
  // Voices sounding or waiting (for benchmarks and tests).
  int ActiveVoices() const;

 private:
  static constexpr int kChunk = 256;
  struct Voice {
    const AudioClip* clip = nullptr;
    int owner = -1;      // pool voices: the source they belong to, -1 for none
    int nextOwned = -1;  // next pool voice of the same source
    int64_t pos = 0;     // next frame of the clip
    int64_t start = 0;   // absolute frame of the first sample while waiting
    bool waiting = false;
    bool loop = false;
    float scale = 1;
    float panLeft = 1, panRight = 1;  // the source's place when the sound began
    int fadeLeft = 0, fadeLen = 0;    // fading out while fadeLen > 0
    uint64_t serial = 0;
  };
  struct Source {
    bool open = false;
    const AudioClip* clip = nullptr;
    uint32_t gen = 0;
    float volume = 1, gain = 1;  // target and current
    float pauseGain = 1;
    float panLeft = 1, panRight = 1;
    bool paused = false;
    bool loop = false;
    int64_t waitLeft = -1;
    int firstOwned = -1;
  };

  void Apply(const MixerCommand& c);
  void MixChunk(float* out, int n);
  void MixVoice(int index, int n, const float* curve, float constantGain);
  void SetVoiceClip(int index, const AudioClip* clip);
  void EndVoice(int index);
  int AllocPoolVoice();
  void Link(int pool, int source);
  void Unlink(int pool);
  // Moves the sound of voice `index` to a pool voice; `owner` -1 detaches it.
  int MoveToPool(int index, int owner, int fadeFrames, float extraScale);
  bool Sounding(int index) const { return voices_[index].clip && !voices_[index].waiting; }
  bool HasSound(int source) const;
  void StopSource(int source, bool fade);
  void DropSource(int source);

  Config config_;
  CommandQueue<MixerCommand> queue_;
  std::vector<Voice> voices_;  // [0, maxSources): main voices; then the pool
  std::vector<Source> sources_;
  std::unique_ptr<std::atomic<const AudioClip*>[]> clipInUse_;
  std::unique_ptr<std::atomic<uint32_t>[]> started_;
  std::unique_ptr<std::atomic<uint32_t>[]> ended_;
  std::atomic<int64_t> framesMixed_{0};
  std::atomic<int> voicesInUse_{0};
  std::atomic<uint64_t> consumedSeq_{0};
  int64_t frame_ = 0;  // first frame of the chunk being mixed
  uint64_t serial_ = 0;

  std::vector<float> mix_;    // kChunk stereo frames
  std::vector<float> curve_;  // kChunk gains

  float master_ = 1, masterTarget_ = 1;
  bool sounded_ = false;  // some voice was mixed in the last chunk
  bool heard_ = true;     // the chunk being mixed is listened to (see Mix)
  struct MixFilter {
    Biquad left, right;
    bool on = false;
    float wet = 0;
    double hz = 1000, targetHz = 1000, q = 0.7071;
    bool qChanged = false;
    BiquadKind kind = BiquadKind::LowPass;
  };
  MixFilter highPass_, lowPass_;
  void Retune(MixFilter& f, bool force);
};

}  // namespace eng
