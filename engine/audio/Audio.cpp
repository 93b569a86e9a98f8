/*
 * Stands between the game's main thread and the mixer. Calls on a source check its id, send a
 * numbered command and note the commanded state, which SourceState later reconciles with what the
 * mixer reports as started and ended. Commands carry bare clip pointers, so clips are held here
 * until the mixer is done with them. Once attached to an engine, the clock is sampled at the start
 * of a frame; at the end it is paired with the game clock and, without a device thread, the mix is
 * advanced to match game time.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/MixerCommand.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace eng {

using K = MixerCommand::Kind;

namespace {
double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

namespace {
// Bounds the settings before anything is built from them. The 65535 limit on sources follows from
// the id layout: the low 16 bits hold the slot index plus one, so the last slot still fits and 0
// stays free for no source.
AudioSettings Sane(AudioSettings s) {
  s.sampleRate = std::clamp(s.sampleRate, 8000, 192000);
  s.bufferFrames = std::clamp(s.bufferFrames, 32, 8192);
  s.maxSources = std::clamp(s.maxSources, 1, 65535);
  s.maxVoices = std::clamp(s.maxVoices, 0, 4096);
  return s;
}
}  // namespace

Audio::Audio(const AudioSettings& settings)
    : settings_(Sane(settings)), smoother_(settings_.sampleRate, settings_.bufferFrames), openedAt_(SteadySeconds()) {
  Mixer::Config config;
  config.sampleRate = settings_.sampleRate;
  config.maxSources = settings_.maxSources;
  config.maxVoices = settings_.maxVoices;
  mixer_ = std::make_unique<Mixer>(config);
  slots_.resize(static_cast<size_t>(settings_.maxSources));
  for (int i = settings_.maxSources - 1; i >= 0; --i) freeSlots_.push_back(static_cast<uint32_t>(i));
}

std::unique_ptr<Audio> Audio::OpenHeadless(const AudioSettings& settings) {
  std::unique_ptr<Audio> a(new Audio(settings));
  auto backend = std::make_unique<HeadlessAudioBackend>(*a->mixer_, a->settings_.bufferFrames, a->settings_.keepRender,
                                                        "headless");
  a->headless_ = backend.get();
  a->backend_ = std::move(backend);
  a->backendName_ = "headless";
  return a;
}

std::unique_ptr<Audio> Audio::OpenDevice(const AudioSettings& settings) {
  std::unique_ptr<Audio> a(new Audio(settings));
  std::string error;
  auto device = SdlAudioBackend::Open(*a->mixer_, a->settings_.sampleRate, a->settings_.bufferFrames,
                                      a->settings_.deviceName, error);
  if (device) {
    AudioClockLink::Settings link;
    // Uses the buffer size the device granted, which may differ from the one asked for. With 2048
    // frames at 48000 Hz the limit is at least 4 × 2048 / 48000, about 0.17 s.
    link.jumpLimit = std::max(link.jumpLimit, 4.0 * device->obtainedBufferFrames() / a->settings_.sampleRate);
    a->link_ = AudioClockLink(link);
    a->smoother_ = AudioClockSmoother(a->settings_.sampleRate, device->obtainedBufferFrames());
    a->backendName_ = device->name();
    a->backend_ = std::move(device);
    return a;
  }
  Log::Warning("audio: " + error + "; the game runs silent");
  auto silent = std::make_unique<HeadlessAudioBackend>(*a->mixer_, a->settings_.bufferFrames, false, "silent");
  a->headless_ = silent.get();
  a->backend_ = std::move(silent);
  a->backendName_ = "silent";
  return a;
}

std::unique_ptr<Audio> Audio::OpenForGame(bool headless, const std::string& audioOut, std::string& error) {
  error.clear();
  auto audio = headless ? OpenHeadless() : OpenDevice();
  if (!audioOut.empty() && !audio->StartCapture(audioOut, error)) error = "--audio-out: " + error;
  return audio;
}

Audio::~Audio() {
  Detach();
  // The capture is finished through headless_, which points into backend_, so this has to come
  // before the backend is reset.
  StopCapture();
  const bool device = backend_->threaded();
  backend_.reset();  // the device's thread ends before the mixer goes
  // What the device took from the mix, all of it counted by the sound clock. A driver
  // may have played more: SDL plays silence for a device before its first unpause, so
  // a disk capture can begin with buffers the clock never counted.
  if (device) Log::Info("audio: the device played " + std::to_string(mixer_->framesMixed()) + " frames of the mix");
  mixer_.reset();
}

bool Audio::silent() const { return backendName_ == "silent"; }

void Audio::Attach(Engine& engine) {
  Detach();
  engine_ = &engine;
  engine.services.audio = this;
  attachedUnscaled_ = engine.time.unscaledTime;
  attachedFrames_ = mixer_->framesMixed();
  beginHook_ = engine.AddBeginFrameHook([this](Engine& e) { BeginFrame(e); });
  // The hook dies with the engine: if the engine goes first, the service forgets it.
  struct EngineGone {
    Audio* audio;
    ~EngineGone() { audio->engine_ = nullptr; }
  };
  // Shared, so that copies of the end-frame hook hold one EngineGone, whose destructor runs when
  // the last copy goes and not when a temporary does.
  std::shared_ptr<EngineGone> gone(new EngineGone{this});
  endHook_ = engine.AddEndFrameHook([this, gone](Engine& e) { EndFrame(e); });
}

void Audio::Detach() {
  Engine* e = engine_;
  if (!e) return;
  // Cleared before the hooks are removed, with the engine kept in `e`: dropping the end hook can
  // destroy EngineGone, which writes engine_ itself.
  engine_ = nullptr;
  e->RemoveHook(beginHook_);
  e->RemoveHook(endHook_);
  if (e->services.audio == this) e->services.audio = nullptr;
}

void Audio::SampleClock() { clockFrames_ = mixer_->framesMixed(); }
int64_t Audio::LiveFrames() const { return mixer_->framesMixed(); }

double Audio::SmoothedTime() {
  // Before the device's first buffer (or without a device) it is as if nothing had been
  // mixed when the service opened: the clock holds, then goes on with the wall clock.
  int64_t frames = 0;
  double at = openedAt_;
  backend_->LastBuffer(frames, at);
  return smoother_.Read(frames, at, SteadySeconds());
}
void Audio::HoldDevice() { backend_->Lock(); }
void Audio::ReleaseDevice() { backend_->Unlock(); }
void Audio::LimitDevice(int64_t frames) { backend_->LimitMixing(frames); }
void Audio::BeginClose() { backend_->BeginClose(); }

void Audio::BeginFrame(Engine&) {
  SampleClock();
  if (firstFrameClockFrames_ < 0) firstFrameClockFrames_ = clockFrames_;
}

void Audio::EndFrame(Engine& engine) {
  // The pair (game clock of this frame, audio clock sampled at its start).
  ObserveGameClock(engine.time.time, engine.time.unscaledTime, engine.time.unscaledDeltaTime);
  if (!backend_->threaded()) {
    // Worked out from the time since Attach, not from this frame's delta, so rounding does not
    // build up: 0.5 s at 48000 Hz is 24000 frames past attachedFrames_. Frames already mixed
    // through Advance count towards the target.
    int64_t target =
        attachedFrames_ +
        static_cast<int64_t>(std::llround((engine.time.unscaledTime - attachedUnscaled_) * settings_.sampleRate));
    int64_t ahead = target - mixer_->framesMixed();
    if (ahead > 0) backend_->Advance(ahead);
  }
  if (++framesSinceCollect_ >= 15) {
    framesSinceCollect_ = 0;
    CollectClips();
  }
}

// Until the link has a pair, the moment's distance from the running frame's game time is added to
// the audio clock: with game time 2.05 and Time() 0.50, a moment at 2.00 maps to 0.45.
double Audio::AudioTimeOf(double gameMoment) const {
  // The link learns its first pair at the end of the first frame, but the game clock
  // has moved a frame ahead of the audio clock by then: a beat timer started on that
  // frame would otherwise put its first beats one frame late.
  if (!link_.observed() && engine_) return gameMoment - engine_->time.time + Time();
  return link_.AudioTimeOf(gameMoment);
}

void Audio::ObserveGameClock(double scaledNow, double unscaledNow, double dt) {
  link_.Observe(scaledNow, unscaledNow, Time(), dt);
}

void Audio::Advance(int64_t frames) {
  if (frames > 0) backend_->Advance(frames);
}

const std::vector<float>& Audio::Rendered() const {
  static const std::vector<float> none;
  return headless_ ? headless_->rendered() : none;
}

void Audio::SetRenderTap(std::function<void(const float*, int, int64_t)> tap) {
  if (headless_) headless_->SetTap(std::move(tap));
}

bool Audio::StartCapture(const std::string& wavPath, std::string& error) {
  if (!headless_) {
    error =
        "the sound device cannot be captured from the game; run it with SDL_AUDIODRIVER=disk and "
        "SDL_DISKAUDIOFILE=" +
        wavPath + " instead";
    return false;
  }
  return headless_->StartCapture(wavPath, settings_.sampleRate, error);
}

void Audio::SetUnheard(bool unheard) {
  if (headless_) headless_->SetUnheard(unheard);
}

bool Audio::StopCapture() { return headless_ ? headless_->StopCapture() : true; }

// --- commands

uint64_t Audio::Send(MixerCommand cmd) {
  // Numbers start at 1 and rise by one per command; Hold and CollectClips compare them with the
  // mixer's consumedSeq to know which commands it has passed.
  cmd.seq = nextSeq_++;
  if (!mixer_->Push(cmd)) {
    // The mixer has fallen behind by a whole queue: hand the commands over directly,
    // holding the device still, so none is lost.
    backend_->Lock();
    // Draining first makes room for the new command and keeps it behind the older ones.
    mixer_->DrainCommands();
    mixer_->Push(cmd);
    backend_->Unlock();
  }
  return cmd.seq;
}

// Keeps a clip alive for the mixer, which has just its raw pointer. A clip has one entry, whose
// number moves to the newest command: named by commands 7 and 12, it stays until 12 is consumed.
void Audio::Hold(const AudioClipRef& clip, uint64_t seq) {
  if (!clip) return;
  for (auto& h : held_) {
    if (h.clip == clip) {
      h.seq = seq;
      return;
    }
  }
  held_.push_back({clip, seq});
}

void Audio::CollectClips() {
  uint64_t consumed = mixer_->consumedSeq();
  held_.erase(std::remove_if(held_.begin(), held_.end(),
                             [&](const HeldClip& h) {
                               // Three things must hold before release: no other owner is left,
                               // the mixer has consumed the last command naming the clip, and it
                               // no longer uses the clip. Releasing here frees the samples on the
                               // main thread, not in the device's callback.
                               return h.clip.use_count() == 1 && consumed >= h.seq && !mixer_->UsesClip(h.clip.get());
                             }),
              held_.end());
  // A converted copy is dropped once its original is gone. This runs after the pass over held_,
  // where the copy still counted two owners, so a held copy goes at the next collection at the
  // earliest.
  converted_.erase(
      std::remove_if(converted_.begin(), converted_.end(), [](const ConvertedClip& c) { return c.original.expired(); }),
      converted_.end());
}

size_t Audio::HeldClips() const { return held_.size(); }

int Audio::VoicesInUse() const { return mixer_ ? mixer_->voicesInUse() : 0; }

AudioClipRef Audio::AtMixerRate(const AudioClipRef& clip) {
  if (!clip || clip->sampleRate() == settings_.sampleRate) return clip;
  // Compares ownership, not addresses, so a new clip at a freed clip's address is not mistaken for
  // it. Reusing the copy also lets SetSourceClip notice that the same clip was set again.
  for (auto& c : converted_)
    if (!c.original.owner_before(clip) && !clip.owner_before(c.original)) return c.converted;
  AudioClipRef converted = clip->Resampled(settings_.sampleRate);
  converted_.push_back({clip, converted});
  return converted;
}

void Audio::SetMasterVolume(float volume) {
  if (std::isnan(volume)) {
    Log::Warning("audio: a master volume that is not a number was ignored");
    return;
  }
  masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
  MixerCommand c;
  c.kind = K::MasterVolume;
  c.value = masterVolume_;
  Send(c);
}

void Audio::SetHighPassEnabled(bool on) {
  highPassOn_ = on;
  MixerCommand c;
  c.kind = K::HighPassEnabled;
  c.flag = on;
  Send(c);
}

void Audio::SetLowPassEnabled(bool on) {
  lowPassOn_ = on;
  MixerCommand c;
  c.kind = K::LowPassEnabled;
  c.flag = on;
  Send(c);
}

namespace {
bool SaneFilter(float& hz, float& q, int rate, const char* which) {
  if (!std::isfinite(hz) || !std::isfinite(q)) {
    Log::Warning(std::string("audio: a ") + which + " cut-off or resonance that is not a number was ignored");
    return false;
  }
  // At 48000 Hz the cut-off may reach 21600 Hz. Both values are changed in place, so callers store
  // and send the clamped ones.
  hz = std::clamp(hz, 10.0f, 0.45f * rate);
  q = std::clamp(q, 0.1f, 20.0f);
  return true;
}
}  // namespace

void Audio::SetHighPassCutoff(float hz, float q) {
  if (!SaneFilter(hz, q, settings_.sampleRate, "high-pass")) return;
  highPassHz_ = hz;
  highPassQ_ = q;
  MixerCommand c;
  c.kind = K::HighPassCutoff;
  c.value = hz;
  c.value2 = q;
  Send(c);
}

void Audio::SetLowPassCutoff(float hz, float q) {
  if (!SaneFilter(hz, q, settings_.sampleRate, "low-pass")) return;
  lowPassHz_ = hz;
  lowPassQ_ = q;
  MixerCommand c;
  c.kind = K::LowPassCutoff;
  c.value = hz;
  c.value2 = q;
  Send(c);
}

// --- sources

Audio::SourceSlot* Audio::Slot(AudioSourceId id) {
  // The low half is the slot index plus one, the high half the serial: serial 2 in slot 4 gives
  // 0x00020005. DestroySource raises the serial, so an old id gets nullptr even after the slot was
  // taken again.
  uint32_t index = (id & 0xffff);
  if (index == 0 || index > slots_.size()) return nullptr;
  SourceSlot& s = slots_[index - 1];
  if (!s.used || s.serial != (id >> 16)) return nullptr;
  return &s;
}

const Audio::SourceSlot* Audio::Slot(AudioSourceId id) const { return const_cast<Audio*>(this)->Slot(id); }

AudioSourceId Audio::CreateSource() {
  if (freeSlots_.empty()) {
    if (!warnedFull_) {
      warnedFull_ = true;
      Log::Warning("audio: all " + std::to_string(settings_.maxSources) +
                   " sources are in use; further sources stay silent");
    }
    return 0;
  }
  uint32_t index = freeSlots_.back();
  freeSlots_.pop_back();
  SourceSlot& s = slots_[index];
  s.used = true;
  s.commanded = AudioSourceState::Stopped;
  s.clip.reset();
  MixerCommand c;
  c.kind = K::OpenSource;
  c.source = index;
  // The generation is not reset when a slot is reused, so the mixer's reports about the former
  // source's plays do not match a play of the new one.
  c.generation = s.gen;
  Send(c);
  return (static_cast<uint32_t>(s.serial) << 16) | (index + 1);
}

void Audio::DestroySource(AudioSourceId id) {
  SourceSlot* s = Slot(id);
  if (!s) return;
  uint32_t index = (id & 0xffff) - 1;
  MixerCommand c;
  c.kind = K::CloseSource;
  c.source = index;
  uint64_t seq = Send(c);
  // The clip passes to held_ before the slot lets go of it, as the mixer may still read it until
  // the close is processed.
  Hold(s->clip, seq);
  s->clip.reset();
  s->used = false;
  ++s->serial;
  freeSlots_.push_back(index);
}

void Audio::SetSourceClip(AudioSourceId id, AudioClipRef clip) {
  SourceSlot* s = Slot(id);
  if (!s) return;
  clip = AtMixerRate(clip);
  if (s->clip == clip) return;
  // Read before the command goes out, since the mixer may act on it and change what it reports.
  AudioSourceState now = SourceState(id);
  MixerCommand c;
  c.kind = K::SetClip;
  c.source = (id & 0xffff) - 1;
  c.clip = clip.get();
  uint64_t seq = Send(c);
  Hold(s->clip, seq);
  Hold(clip, seq);
  s->clip = std::move(clip);
  // A start still waiting, paused or not, survives a change to another clip; a null clip cancels
  // it. A source that was sounding, or paused while sounding, becomes Stopped.
  bool waiting = now == AudioSourceState::Scheduled ||
                 (now == AudioSourceState::Paused && s->beforePause == AudioSourceState::Scheduled);
  if (now == AudioSourceState::Playing || !s->clip || (now == AudioSourceState::Paused && !waiting))
    s->commanded = AudioSourceState::Stopped;
}

void Audio::SetSourceVolume(AudioSourceId id, float volume) {
  if (!Slot(id)) return;
  if (std::isnan(volume)) volume = 0;
  MixerCommand c;
  c.kind = K::SetVolume;
  c.source = (id & 0xffff) - 1;
  c.value = std::clamp(volume, 0.0f, 1.0f);
  Send(c);
}

void Audio::SetSourcePan(AudioSourceId id, float pan) {
  if (!Slot(id)) return;
  MixerCommand c;
  c.kind = K::SetPan;
  c.source = (id & 0xffff) - 1;
  c.value = std::isnan(pan) ? 0.0f : std::clamp(pan, -1.0f, 1.0f);
  Send(c);
}

void Audio::SetSourceLoop(AudioSourceId id, bool loop) {
  if (!Slot(id)) return;
  MixerCommand c;
  c.kind = K::SetLoop;
  c.source = (id & 0xffff) - 1;
  c.flag = loop;
  Send(c);
}

void Audio::Play(AudioSourceId id) {
  SourceSlot* s = Slot(id);
  if (!s) return;
  MixerCommand c;
  c.kind = K::Play;
  c.source = (id & 0xffff) - 1;
  // A fresh generation marks this play, so an ended report left from the previous one cannot make
  // SourceState call it stopped.
  c.generation = ++s->gen;
  c.frame = -1;
  Send(c);
  s->commanded = s->clip ? AudioSourceState::Playing : AudioSourceState::Stopped;
}

void Audio::PlayScheduled(AudioSourceId id, double audioTime) {
  SourceSlot* s = Slot(id);
  if (!s) return;
  if (!std::isfinite(audioTime)) {
    Log::Warning("audio: a scheduled start that is not a finite time was ignored");
    return;
  }
  MixerCommand c;
  c.kind = K::Play;
  c.source = (id & 0xffff) - 1;
  c.generation = ++s->gen;
  // 1.25 s at 48000 Hz becomes frame 60000; a time before zero becomes frame 0.
  c.frame = std::max<int64_t>(0, static_cast<int64_t>(std::llround(audioTime * settings_.sampleRate)));
  Send(c);
  s->commanded = s->clip ? AudioSourceState::Scheduled : AudioSourceState::Stopped;
}

void Audio::PlayOneShot(AudioSourceId id, AudioClipRef clip, float volumeScale) {
  if (!Slot(id) || !clip) return;
  clip = AtMixerRate(clip);
  MixerCommand c;
  c.kind = K::PlayOneShot;
  c.source = (id & 0xffff) - 1;
  c.clip = clip.get();
  c.value = std::isnan(volumeScale) ? 0.0f : std::max(0.0f, volumeScale);
  // The slot does not record a one-shot's clip, and its state stays as it was, so held_ may be the
  // clip's last owner while it sounds.
  Hold(clip, Send(c));
}

void Audio::Stop(AudioSourceId id) {
  SourceSlot* s = Slot(id);
  if (!s) return;
  MixerCommand c;
  c.kind = K::Stop;
  c.source = (id & 0xffff) - 1;
  Send(c);
  s->commanded = AudioSourceState::Stopped;
}

void Audio::Pause(AudioSourceId id) {
  SourceSlot* s = Slot(id);
  if (!s) return;
  AudioSourceState now = SourceState(id);
  // A second Pause must stop here, or beforePause would be overwritten with Paused and UnPause
  // could not restore the real state.
  if (now == AudioSourceState::Paused) return;
  MixerCommand c;
  c.kind = K::Pause;
  c.source = (id & 0xffff) - 1;
  Send(c);
  if (now != AudioSourceState::Stopped) {
    // This is the reconciled state: a scheduled source that has started meanwhile is remembered as
    // Playing, not Scheduled.
    s->beforePause = now;
    s->commanded = AudioSourceState::Paused;
  }
}

void Audio::UnPause(AudioSourceId id) {
  SourceSlot* s = Slot(id);
  if (!s) return;
  MixerCommand c;
  c.kind = K::UnPause;
  c.source = (id & 0xffff) - 1;
  Send(c);
  if (s->commanded == AudioSourceState::Paused) s->commanded = s->beforePause;
}

AudioSourceState Audio::SourceState(AudioSourceId id) const {
  const SourceSlot* s = Slot(id);
  if (!s) return AudioSourceState::Stopped;
  uint32_t index = (id & 0xffff) - 1;
  switch (s->commanded) {
    case AudioSourceState::Playing:
      return mixer_->endedGeneration(index) == s->gen ? AudioSourceState::Stopped : AudioSourceState::Playing;
    case AudioSourceState::Scheduled:
      // The end is tested before the start, because a clip that started and ran out would
      // otherwise still be reported as Playing.
      if (mixer_->endedGeneration(index) == s->gen) return AudioSourceState::Stopped;
      return mixer_->startedGeneration(index) == s->gen ? AudioSourceState::Playing : AudioSourceState::Scheduled;
    default:
      return s->commanded;
  }
}

}  // namespace eng
