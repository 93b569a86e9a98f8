#pragma once
// The audio service (engine.services.audio): the mixer behind the game's sources, the
// audio clock the rune track schedules its beats on, the master volume and the two
// filters that muffle the music in corridors. It plays through SDL's device, runs silent
// (with one log line) when none opens, or mixes headless on the main thread with the
// game clock. Time() is frames mixed / rate, read once a frame, never going back;
// PlayScheduled lands on its exact frame. Main thread only: commands reach the device's
// callback through a queue, and the callback never waits, allocates or logs. Details
// (backends, the clock link, threading, clip lifetime): docs/audio.md.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClockLink.h"
#include "engine/audio/AudioClockSmoother.h"

namespace eng {

class Engine;
class Mixer;
class AudioBackend;
class HeadlessAudioBackend;
struct MixerCommand;

struct AudioSettings {
  int sampleRate = 48000;
  int bufferFrames = 512;   // device buffer (and headless mixing block)
  int maxSources = 256;     // sources alive at once
  int maxVoices = 64;       // one-shots and fade-outs shared by all sources
  bool keepRender = false;  // headless: keep every mixed frame (Audio::Rendered)
  std::string deviceName;   // SDL output device; empty for the default
};

enum class AudioSourceState {
  Stopped,    // nothing sounds, nothing waits
  Scheduled,  // waiting for its start time (PlayScheduled)
  Playing,    // its clip sounds
  Paused,     // held where it was (playing or waiting); UnPause goes on from there
};

// A source of the mixer, owned by an AudioSource component (or a tool). 0 is no source.
using AudioSourceId = uint32_t;

class Audio {
 public:
  static std::unique_ptr<Audio> OpenDevice(const AudioSettings& settings = {});
  static std::unique_ptr<Audio> OpenHeadless(const AudioSettings& settings = {});
  // What the game binary opens: headless (--headless) or the sound device (silent when
  // there is none). A non-empty `audioOut` (--audio-out FILE.wav) captures the mix to
  // that file; it needs headless (or silent) mixing, so with a device it is refused.
  // The service always comes back; `error` says why a capture did not start.
  static std::unique_ptr<Audio> OpenForGame(bool headless, const std::string& audioOut, std::string& error);
  ~Audio();
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  // Registers the frame hooks on `engine` (clock sampling and the game-clock link at the
  // start of a frame; headless mixing and clip clean-up at the end) and sets
  // engine.services.audio. Detach (or destruction) undoes both. Either may go first:
  // an engine destroyed before the service is forgotten, a service destroyed first
  // leaves engine.services.audio empty (its sources then stay silent).
  void Attach(Engine& engine);
  void Detach();

  // "sdl:<driver>", "headless", or "silent" (no device could be opened).
  const std::string& backendName() const { return backendName_; }
  bool silent() const;
  int sampleRate() const { return settings_.sampleRate; }
  int bufferFrames() const { return settings_.bufferFrames; }

  // --- the audio clock
  double Time() const { return static_cast<double>(clockFrames_) / settings_.sampleRate; }
  int64_t TimeFrames() const { return clockFrames_; }
  // The clock sampled at the start of the first frame the service saw (-1 before it):
  // what the device played while the game was still loading lies before it.
  int64_t FirstFrameClockFrames() const { return firstFrameClockFrames_; }
  // Samples the clock now; the begin-frame hook does this. Programs without an engine
  // call it themselves.
  void SampleClock();
  // Frames mixed so far, read now (not frame-consistent). Exact while the device is held.
  int64_t LiveFrames() const;
  // The audio clock read now and smoothed between device buffers with the wall clock
  // (see AudioClockSmoother): a window's frame loop can take its frame times from it
  // (SdlAppOptions::frameClock) so game time follows the sound device. Never goes back.
  // Before the device's first buffer, and without a device thread (headless, silent),
  // it holds for four buffer times and then goes on with the steady wall clock.
  double SmoothedTime();
  // How the last SmoothedTime read was made (from the device, past a stalled one, or
  // holding for one that came back behind).
  AudioClockSmoother::Mode smoothedMode() const { return smoother_.mode(); }
  // Holds the mixer still (SDL's device lock; a no-op headless) so a tool can read
  // LiveFrames and schedule against it atomically. The game never needs it.
  void HoldDevice();
  void ReleaseDevice();
  // The device starts no buffer once `frames` frames are mixed (its thread waits for the
  // limit to move on); negative lifts the limit. Unlike a hold, no moment of the main
  // thread's can let one buffer too many through. A no-op headless.
  void LimitDevice(int64_t frames);
  // At the end of a run, with nothing of the game left sounding and the device not held:
  // the device starts closing on a helper thread (its last buffer plays out meanwhile)
  // while the caller tears down the rest; the destructor finishes the close.
  void BeginClose();

  // --- the game clock on the audio clock (see AudioClockLink)
  // The audio-clock time of a moment of the scaled game clock, e.g. the moment a beat
  // fell due: schedule beat sounds at AudioTimeOf(due) + k × beat.
  // On the first frame, before the link has seen any pair, the pair of the frame now
  // running is used (its game time and the clock sampled at its start).
  double AudioTimeOf(double gameMoment) const;
  // Takes any pending clock correction at once; call when the rhythm starts playing.
  void AnchorGameClock() { link_.Anchor(); }
  const AudioClockLink& clockLink() const { return link_; }
  // Feeds the link without an engine: unscaled and scaled game time of this frame.
  void ObserveGameClock(double scaledNow, double unscaledNow, double dt);

  // --- the whole mix
  // Master volume 0..1 (linear gain; the options menu sets steps of 0.1). Changes ramp
  // over 10 ms (at once while nothing sounds). Values outside 0..1 are clamped; NaN is
  // refused with a log line.
  void SetMasterVolume(float volume);
  float masterVolume() const { return masterVolume_; }
  // High-pass and low-pass filters on the whole mix, second order (12 dB per octave),
  // `q` 0.707 flat. Switching crossfades between the dry and filtered mix over 15 ms and
  // cut-off changes glide over about 20 ms, so neither clicks. Defaults: high-pass
  // 400 Hz, low-pass 2 000 Hz, both off. Cut-offs are clamped to 10 Hz..0.45 × rate.
  void SetHighPassEnabled(bool on);
  void SetLowPassEnabled(bool on);
  void SetHighPassCutoff(float hz, float q = 0.7071f);
  void SetLowPassCutoff(float hz, float q = 0.7071f);
  bool highPassEnabled() const { return highPassOn_; }
  bool lowPassEnabled() const { return lowPassOn_; }
  float highPassCutoff() const { return highPassHz_; }
  float lowPassCutoff() const { return lowPassHz_; }

  // --- sources (the AudioSource component wraps these; see AudioSource.h for the rules)
  AudioSourceId CreateSource();  // 0 when all maxSources are in use (one log line)
  void DestroySource(AudioSourceId id);
  void SetSourceClip(AudioSourceId id, AudioClipRef clip);
  void SetSourceVolume(AudioSourceId id, float volume);
  void SetSourceLoop(AudioSourceId id, bool loop);
  // -1 far left .. +1 far right (constant power, unit gain at the centre; NaN is the centre).
  void SetSourcePan(AudioSourceId id, float pan);
  void Play(AudioSourceId id);
  void PlayScheduled(AudioSourceId id, double audioTime);
  void PlayOneShot(AudioSourceId id, AudioClipRef clip, float volumeScale);
  void Stop(AudioSourceId id);
  void Pause(AudioSourceId id);
  void UnPause(AudioSourceId id);
  AudioSourceState SourceState(AudioSourceId id) const;

  // --- headless
  // Mixes `frames` more frames now (headless and silent only; the engine hook does this
  // every frame). Tools without an engine use it to render.
  void Advance(int64_t frames);
  // Everything mixed so far, interleaved stereo (headless with keepRender).
  const std::vector<float>& Rendered() const;
  // Called with every block the headless backend mixes (interleaved stereo, the index of
  // its first frame). Tests analyse long renders with it without keeping them.
  void SetRenderTap(std::function<void(const float* samples, int frames, int64_t firstFrame)> tap);
  // Writes the mix from now on to a 32-bit float stereo WAV file (headless and silent
  // backends; a device is captured with SDL's disk driver instead). False with `error`
  // set when the file cannot be written or the backend cannot capture.
  bool StartCapture(const std::string& wavPath, std::string& error);
  // Finishes the file (also done on destruction). Returns false if writing failed.
  bool StopCapture();
  // A headless run nobody listens to (no capture, tap or kept render): the mixer keeps
  // every voice, fade and ramp exact but sums no samples. For the whole run, set before
  // its first frame; a device ignores it.
  void SetUnheard(bool unheard);

  // Number of clips the service still holds for the mixer (for tests of the clean-up).
  size_t HeldClips() const;
  // Sources made and not yet destroyed, and the mixer's voices sounding or waiting as of
  // its last mix: what a long run watches to see that sound does not pile up.
  size_t SourcesInUse() const { return slots_.size() - freeSlots_.size(); }
  int VoicesInUse() const;

 private:
  struct SourceSlot {
    bool used = false;
    uint16_t serial = 0;
    uint32_t gen = 0;
    AudioSourceState commanded = AudioSourceState::Stopped;
    AudioSourceState beforePause = AudioSourceState::Stopped;
    AudioClipRef clip;
  };
  struct HeldClip {
    AudioClipRef clip;
    uint64_t seq;  // last command that referred to it
  };
  struct ConvertedClip {
    std::weak_ptr<const AudioClip> original;
    AudioClipRef converted;
  };
  explicit Audio(const AudioSettings& settings);
  uint64_t Send(MixerCommand cmd);
  void Hold(const AudioClipRef& clip, uint64_t seq);
  void CollectClips();
  void BeginFrame(Engine& engine);
  void EndFrame(Engine& engine);
  SourceSlot* Slot(AudioSourceId id);
  const SourceSlot* Slot(AudioSourceId id) const;
  AudioClipRef AtMixerRate(const AudioClipRef& clip);

  AudioSettings settings_;
  std::string backendName_;
  std::unique_ptr<Mixer> mixer_;
  std::unique_ptr<AudioBackend> backend_;
  HeadlessAudioBackend* headless_ = nullptr;
  AudioClockLink link_;
  AudioClockSmoother smoother_;
  double openedAt_ = 0;
  Engine* engine_ = nullptr;
  int beginHook_ = 0, endHook_ = 0;
  double attachedUnscaled_ = 0;
  int64_t attachedFrames_ = 0;
  int64_t clockFrames_ = 0;
  int64_t firstFrameClockFrames_ = -1;
  float masterVolume_ = 1;
  bool highPassOn_ = false, lowPassOn_ = false;
  float highPassHz_ = 400, lowPassHz_ = 2000;
  float highPassQ_ = 0.7071f, lowPassQ_ = 0.7071f;
  std::vector<SourceSlot> slots_;
  std::vector<uint32_t> freeSlots_;
  std::vector<HeldClip> held_;
  std::vector<ConvertedClip> converted_;
  uint64_t nextSeq_ = 1;
  int framesSinceCollect_ = 0;
  bool warnedFull_ = false;
};

}  // namespace eng
