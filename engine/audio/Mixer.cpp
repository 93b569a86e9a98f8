/*
 * Applies queued commands to sources and voices, then sums the voices into stereo frames. Mix
 * drains the queue once per call and works in chunks: MixChunk ramps each source's gains, MixVoice
 * adds the voices to mix_, and the sum passes through both filters and the master gain. The main
 * voice of source s has index s, and the pool follows. Pool voices that still obey a source hang
 * on its list (firstOwned, then nextOwned); detached ones carry their final gain in scale.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Pan.h"

namespace eng {

namespace {
constexpr float kVolumeStep = 1.0f / 240;  // full scale in 5 ms
constexpr float kPauseStep = 1.0f / Mixer::kDeclickFrames;
constexpr float kMasterStep = 1.0f / 480;  // full scale in 10 ms
constexpr float kWetStep = 1.0f / 720;     // filter switch in 15 ms
constexpr int kFilterBlock = 32;

// Lands exactly on the target instead of stepping over it. MixChunk depends on this when it
// compares a gain with its target to see whether a ramp is still running.
float Toward(float v, float target, float step) {
  if (v < target) return std::min(target, v + step);
  if (v > target) return std::max(target, v - step);
  return v;
}
}  // namespace

Mixer::Mixer(const Config& config)
    : config_(config),
      queue_(static_cast<size_t>(std::max(16, config.queueCapacity))),
      voices_(static_cast<size_t>(config.maxSources + config.maxVoices)),
      sources_(static_cast<size_t>(config.maxSources)),
      clipInUse_(new std::atomic<const AudioClip*>[voices_.size()]),
      started_(new std::atomic<uint32_t>[sources_.size()]),
      ended_(new std::atomic<uint32_t>[sources_.size()]),
      mix_(kChunk * 2),
      curve_(kChunk) {
  for (size_t i = 0; i < voices_.size(); ++i) clipInUse_[i].store(nullptr);
  for (size_t i = 0; i < sources_.size(); ++i) {
    started_[i].store(0);
    ended_[i].store(0);
  }
  highPass_.kind = BiquadKind::HighPass;
  highPass_.hz = highPass_.targetHz = 400;
  lowPass_.kind = BiquadKind::LowPass;
  lowPass_.hz = lowPass_.targetHz = 2000;
  // Forced, so that the coefficients exist before the first sample and the cut-off does not glide
  // in from elsewhere.
  Retune(highPass_, true);
  Retune(lowPass_, true);
}

Mixer::~Mixer() = default;

bool Mixer::UsesClip(const AudioClip* clip) const {
  // Main voices first, then the pool: a sound moving to the pool is stored there before
  // it leaves its main voice, so this order never misses it.
  for (size_t i = 0; i < voices_.size(); ++i)
    if (clipInUse_[i].load(std::memory_order_acquire) == clip) return true;
  return false;
}

// Reads voices_ directly, so it belongs on the mixing side; voicesInUse carries the count to other
// threads.
int Mixer::ActiveVoices() const {
  int n = 0;
  for (auto& v : voices_) n += v.clip != nullptr;
  return n;
}

void Mixer::SetVoiceClip(int index, const AudioClip* clip) {
  voices_[index].clip = clip;
  // Pairs with the acquire load in UsesClip: a thread that sees the clip gone from here also knows
  // that this voice's earlier reads of its samples are over.
  clipInUse_[index].store(clip, std::memory_order_release);
}

// Puts the voice at the head of the source's list. It must not be on a list already, because its
// nextOwned is overwritten.
void Mixer::Link(int pool, int source) {
  voices_[pool].owner = source;
  voices_[pool].nextOwned = sources_[source].firstOwned;
  sources_[source].firstOwned = pool;
}

void Mixer::Unlink(int pool) {
  int owner = voices_[pool].owner;
  if (owner < 0) return;
  // Follows the links themselves rather than the voices, so removing the head and removing from
  // the middle are the same step. With a list 70, 68, 65, unlinking 68 makes 70 point to 65.
  int* link = &sources_[owner].firstOwned;
  while (*link >= 0 && *link != pool) link = &voices_[*link].nextOwned;
  if (*link == pool) *link = voices_[pool].nextOwned;
  voices_[pool].owner = -1;
  voices_[pool].nextOwned = -1;
}

void Mixer::EndVoice(int index) {
  if (index < config_.maxSources) {
    // Reports the end only if the main voice held a clip, waiting or sounding. The clip must
    // therefore still be set here, and gen must still be that of the sound that ends.
    if (voices_[index].clip) ended_[index].store(sources_[index].gen, std::memory_order_release);
  } else {
    Unlink(index);
  }
  voices_[index].waiting = false;
  voices_[index].fadeLen = voices_[index].fadeLeft = 0;
  SetVoiceClip(index, nullptr);
}

// Returns a free pool voice, or takes the one with the lowest serial, which is cut off without a
// fade. The pool must not be empty: both callers check maxVoices first, as the index would
// otherwise lie past the end.
int Mixer::AllocPoolVoice() {
  int first = config_.maxSources;
  int oldest = first;
  for (int i = first; i < static_cast<int>(voices_.size()); ++i) {
    if (!voices_[i].clip) return i;
    if (voices_[i].serial < voices_[oldest].serial) oldest = i;
  }
  Unlink(oldest);
  SetVoiceClip(oldest, nullptr);
  return oldest;
}

int Mixer::MoveToPool(int index, int owner, int fadeFrames, float extraScale) {
  // Without a pool there is nowhere to fade or ring out, so the sound ends at once.
  if (config_.maxVoices <= 0) {
    EndVoice(index);
    return -1;
  }
  int p = AllocPoolVoice();
  Voice moved = voices_[index];
  moved.owner = -1;
  moved.nextOwned = -1;
  // A detached voice is mixed at a constant gain of 1, so the source's current level has to be
  // folded into its scale here.
  moved.scale *= extraScale;
  moved.fadeLen = moved.fadeLeft = fadeFrames;  // 0: rings out to its end
  moved.serial = ++serial_;
  voices_[p] = moved;
  // The copy above has already set the voice's clip, so only the published pointer is left to
  // store. This comes before the main voice is cleared, as UsesClip expects.
  clipInUse_[p].store(moved.clip, std::memory_order_release);
  if (owner >= 0) Link(p, owner);
  if (index < config_.maxSources) {
    // Publishes the generation as ended, although the sound itself goes on in the pool.
    EndVoice(index);
  } else {
    Unlink(index);
    SetVoiceClip(index, nullptr);
  }
  return p;
}

// A main voice that is still waiting does not count, but an owned pool voice counts even while it
// waits.
bool Mixer::HasSound(int s) const { return Sounding(s) || sources_[s].firstOwned >= 0; }

// Ends every sound of the source: with a fade when it can be heard.
void Mixer::StopSource(int s, bool fade) {
  Source& src = sources_[s];
  bool audible = fade && src.pauseGain > 0;
  // The fade starts from the level of this moment, even in the middle of a ramp: gain 0.5 and
  // pauseGain 0.4 give 0.2, which falls to 0 over kDeclickFrames.
  float level = src.gain * src.pauseGain;
  if (Sounding(s) && audible)
    MoveToPool(s, -1, kDeclickFrames, level);
  else
    EndVoice(s);
  // Each pass takes the head off the list, through Unlink or EndVoice, so the loop comes to an
  // end.
  while (src.firstOwned >= 0) {
    int p = src.firstOwned;
    if (audible) {
      Unlink(p);
      Voice& v = voices_[p];
      // Not a sample of it has been mixed, so it is dropped without a fade.
      if (v.waiting) {
        SetVoiceClip(p, nullptr);
        continue;
      }
      v.scale *= level;
      if (v.fadeLen == 0) v.fadeLen = v.fadeLeft = kDeclickFrames;
    } else {
      EndVoice(p);
    }
  }
  src.paused = false;
  src.pauseGain = 1;
  src.waitLeft = -1;
}

void Mixer::DropSource(int s) { StopSource(s, false); }

void Mixer::DrainCommands() {
  MixerCommand c;
  uint64_t last = 0;
  while (queue_.Pop(c)) {
    Apply(c);
    last = c.seq;
  }
  // One store after the loop covers all the commands popped, since the queue keeps their order.
  // When none was popped, last is 0 and the published number stays.
  if (last) consumedSeq_.store(last, std::memory_order_release);
}

void Mixer::Apply(const MixerCommand& c) {
  using K = MixerCommand::Kind;
  switch (c.kind) {
    case K::MasterVolume:
      masterTarget_ = std::clamp(c.value, 0.0f, 1.0f);
      if (!sounded_) master_ = masterTarget_;  // nothing to ramp over
      return;
    case K::HighPassEnabled:
      highPass_.on = c.flag;
      return;
    case K::LowPassEnabled:
      lowPass_.on = c.flag;
      return;
    case K::HighPassCutoff:
      highPass_.targetHz = c.value;
      highPass_.qChanged = highPass_.q != c.value2;
      highPass_.q = c.value2;
      return;
    case K::LowPassCutoff:
      lowPass_.targetHz = c.value;
      lowPass_.qChanged = lowPass_.q != c.value2;
      lowPass_.q = c.value2;
      return;
    default:
      break;
  }
  // The mixer-wide commands have returned by now, so their source field is never looked at.
  if (c.source >= sources_.size()) return;
  int s = static_cast<int>(c.source);
  Source& src = sources_[s];
  Voice& main = voices_[s];
  switch (c.kind) {
    case K::OpenSource:
      // Must come before the reset below, which wipes firstOwned: voices still on the list would
      // keep an owner that no longer knows them.
      StopSource(s, true);
      src = Source{};
      src.open = true;
      src.gen = c.generation;
      return;
    case K::CloseSource:
      StopSource(s, true);
      src.open = false;
      src.clip = nullptr;
      return;
    case K::SetClip:
      if (c.clip == src.clip) return;
      src.clip = c.clip;
      if (!main.clip) return;
      // A sound still waiting keeps its start time and takes the new clip; a null clip cancels it.
      if (main.waiting) {
        if (c.clip)
          SetVoiceClip(s, c.clip);
        else
          EndVoice(s);
      } else if (src.paused) {
        EndVoice(s);
      } else if (main.loop) {
        MoveToPool(s, -1, kDeclickFrames, src.gain * src.pauseGain);
      } else {
        // A sound that does not loop plays to its end on a pool voice. It stays owned by the
        // source, so volume and pause still reach it, and its scale is left alone because MixChunk
        // goes on applying the source's gain.
        int p = MoveToPool(s, s, 0, 1.0f);
        if (p >= 0) voices_[p].loop = false;
      }
      return;
    case K::SetVolume:
      src.volume = std::clamp(c.value, 0.0f, 1.0f);
      // With nothing sounding there is nothing to click, so the gain jumps. Otherwise MixChunk
      // ramps it.
      if (!HasSound(s)) src.gain = src.volume;
      return;
    case K::SetPan: {
      PanGains g = ConstantPowerPan(c.value);
      src.panLeft = g.left;
      src.panRight = g.right;
      if (main.clip && main.waiting) main.panLeft = g.left, main.panRight = g.right;
      for (int p = src.firstOwned; p >= 0; p = voices_[p].nextOwned)
        if (voices_[p].waiting) voices_[p].panLeft = g.left, voices_[p].panRight = g.right;
      return;
    }
    case K::SetLoop:
      src.loop = c.flag;
      // Also reaches a sound already playing: MixVoice reads the flag when the clip runs out, so
      // clearing it lets the current pass finish.
      main.loop = c.flag;
      return;
    case K::Play: {
      if (src.paused) {
        // Play on a paused source discards everything it held, one-shots included, and lifts the
        // pause. In the other two cases its one-shots play on.
        DropSource(s);
      } else if (Sounding(s)) {
        MoveToPool(s, -1, kDeclickFrames, src.gain * src.pauseGain);
      } else {
        EndVoice(s);
      }
      // Set only after the old sound has been ended, so that EndVoice published the old generation
      // and not this one.
      src.gen = c.generation;
      if (!src.clip) {
        // Nothing will sound, so this play is reported as ended at once.
        ended_[s].store(src.gen, std::memory_order_release);
        return;
      }
      if (!HasSound(s)) src.gain = src.volume;
      main.pos = 0;
      // A negative frame means now, and a frame already past is moved up to now: 1000 asked for
      // when frame_ is 4800 starts at 4800.
      main.start = c.frame < 0 ? frame_ : std::max(c.frame, frame_);
      main.waiting = true;
      main.loop = src.loop;
      main.scale = 1;
      main.panLeft = src.panLeft;
      main.panRight = src.panRight;
      main.fadeLen = main.fadeLeft = 0;
      SetVoiceClip(s, src.clip);
      return;
    }
    case K::PlayOneShot: {
      if (!c.clip || config_.maxVoices <= 0) return;
      if (!HasSound(s)) src.gain = src.volume;
      int p = AllocPoolVoice();
      Voice& v = voices_[p];
      v = Voice{};
      v.start = frame_;
      v.waiting = true;
      v.scale = std::max(0.0f, c.value);
      v.panLeft = src.panLeft;
      v.panRight = src.panRight;
      v.serial = ++serial_;
      SetVoiceClip(p, c.clip);
      // Comes after the reset to Voice{}, which would clear the links.
      Link(p, s);
      return;
    }
    case K::Stop:
      StopSource(s, true);
      return;
    case K::Pause:
      if (src.paused) return;
      src.paused = true;
      // Keeps the frames left to wait, so the pause pushes the start back by its own length. With
      // a start at 10000, a pause at 4000 stores 6000, and resuming at 20000 moves the start to
      // 26000.
      if (main.clip && main.waiting) src.waitLeft = std::max<int64_t>(0, main.start - frame_);
      return;
    case K::UnPause:
      if (!src.paused) return;
      src.paused = false;
      if (main.clip && main.waiting && src.waitLeft >= 0) main.start = frame_ + src.waitLeft;
      src.waitLeft = -1;
      return;
    default:
      return;
  }
}

void Mixer::Mix(float* out, int frames, bool heard) {
  heard_ = heard;
  DrainCommands();
  int done = 0;
  while (done < frames) {
    // A call for 1000 frames runs as chunks of 256, 256, 256 and 232. frame_ moves on after each,
    // because MixVoice measures start times against it.
    int n = std::min(kChunk, frames - done);
    MixChunk(out + 2 * done, n);
    frame_ += n;
    done += n;
  }
  voicesInUse_.store(ActiveVoices(), std::memory_order_release);
  framesMixed_.store(frame_, std::memory_order_release);
}

// Adds up to n frames of one voice to mix_, taking the gain from curve frame by frame, or
// constantGain when curve is null. The voice must hold a clip. It may end here, which also takes
// it off its source's list.
void Mixer::MixVoice(int index, int n, const float* curve, float constantGain) {
  Voice& v = voices_[index];
  int i = 0;
  if (v.waiting) {
    int64_t rel = v.start - frame_;
    if (rel >= n) return;
    // The sound begins inside the chunk, on its exact frame: start 1000 with frame_ 768 gives
    // offset 232. A start already behind frame_ begins at offset 0.
    i = static_cast<int>(std::max<int64_t>(0, rel));
    v.waiting = false;
    v.pos = 0;
    if (index < config_.maxSources) started_[index].store(sources_[index].gen, std::memory_order_release);
  }
  sounded_ = true;
  const AudioClip& clip = *v.clip;
  const float* data = clip.samples().data();
  const int64_t frames = clip.frames();
  const bool stereo = clip.channels() == 2;
  float* mix = mix_.data();
  const float pl = v.panLeft, pr = v.panRight;
  while (i < n) {
    if (v.pos >= frames) {
      // An empty clip ends even when looping, since rewinding it would never get past this test.
      if (v.loop && frames > 0) {
        v.pos = 0;
      } else {
        EndVoice(index);
        return;
      }
    }
    // The run stops at the nearest of chunk end, clip end and fade end, so the loops below need no
    // checks of their own.
    int m = static_cast<int>(std::min<int64_t>(n - i, frames - v.pos));
    if (v.fadeLen > 0) m = std::min(m, v.fadeLeft);
    const float* src = data + (stereo ? 2 * v.pos : v.pos);
    float* dst = mix + 2 * i;
    if (!heard_) {
      // Nothing summed: only where the voice is moves on.
      if (v.fadeLen > 0) v.fadeLeft -= m;
    } else if (v.fadeLen > 0) {
      float step = 1.0f / v.fadeLen;
      // Picks the fade up where the last run left it: with 56 of 96 frames left it starts at
      // 56/96.
      float fade = v.fadeLeft * step;
      for (int k = 0; k < m; ++k, fade -= step) {
        float g = (curve ? curve[i + k] : constantGain) * v.scale * fade;
        float l = stereo ? src[2 * k] : src[k];
        float r = stereo ? src[2 * k + 1] : l;
        dst[2 * k] += g * pl * l;
        dst[2 * k + 1] += g * pr * r;
      }
      v.fadeLeft -= m;
    } else if (curve) {
      for (int k = 0; k < m; ++k) {
        float g = curve[i + k] * v.scale;
        float l = stereo ? src[2 * k] : src[k];
        float r = stereo ? src[2 * k + 1] : l;
        dst[2 * k] += g * pl * l;
        dst[2 * k + 1] += g * pr * r;
      }
    } else {
      float g = constantGain * v.scale;
      float gl = g * pl, gr = g * pr;
      if (stereo) {
        for (int k = 0; k < m; ++k) {
          dst[2 * k] += gl * src[2 * k];
          dst[2 * k + 1] += gr * src[2 * k + 1];
        }
      } else {
        for (int k = 0; k < m; ++k) {
          dst[2 * k] += gl * src[k];
          dst[2 * k + 1] += gr * src[k];
        }
      }
    }
    v.pos += m;
    i += m;
    // The end of a fade ends the voice, even one that loops.
    if (v.fadeLen > 0 && v.fadeLeft <= 0) {
      EndVoice(index);
      return;
    }
  }
}

void Mixer::MixChunk(float* out, int n) {
  if (heard_) std::fill(mix_.begin(), mix_.begin() + 2 * n, 0.0f);
  // Cleared for each chunk, so a master volume command sees whether the latest chunk had any
  // sound.
  sounded_ = false;
  for (int s = 0; s < config_.maxSources; ++s) {
    Source& src = sources_[s];
    if (!voices_[s].clip && src.firstOwned < 0) continue;
    float pauseTarget = src.paused ? 0.0f : 1.0f;
    if (src.paused && src.pauseGain <= 0) continue;  // held where it is
    int active = n;
    const float* curve = nullptr;
    // Taken before the ramp below moves the gains; it is used only when no curve is built.
    float constant = src.gain * src.pauseGain;
    if (src.gain != src.volume || src.pauseGain != pauseTarget) {
      for (int k = 0; k < n; ++k) {
        src.gain = Toward(src.gain, src.volume, kVolumeStep);
        src.pauseGain = Toward(src.pauseGain, pauseTarget, kPauseStep);
        curve_[k] = src.gain * src.pauseGain;
        if (src.paused && src.pauseGain <= 0) {
          active = k + 1;  // the fade to the pause ends here: the sound holds from this frame
          break;
        }
      }
      // All sources share this buffer, so the curve holds only until the next source builds its
      // own.
      curve = curve_.data();
    }
    // A waiting sound must not start while its source is paused, not even during the fade to the
    // pause; UnPause gives it a new start.
    if (voices_[s].clip && !(src.paused && voices_[s].waiting)) MixVoice(s, active, curve, constant);
    for (int p = src.firstOwned; p >= 0;) {
      // Read beforehand, because MixVoice may end the voice, and unlinking it resets nextOwned.
      int next = voices_[p].nextOwned;
      MixVoice(p, active, curve, constant);
      p = next;
    }
  }
  // Detached voices: the owned ones were mixed above with their source, and these already have
  // their gain in scale.
  for (int p = config_.maxSources; p < static_cast<int>(voices_.size()); ++p)
    if (voices_[p].clip && voices_[p].owner < 0) MixVoice(p, n, nullptr, 1.0f);

  // The whole mix: high-pass, then low-pass (each crossfaded with its input), then the
  // master gain.
  for (int b = 0; b < n; b += kFilterBlock) {
    Retune(highPass_, false);
    Retune(lowPass_, false);
    int e = std::min(n, b + kFilterBlock);
    if (!heard_) {
      // The ramps move on sample by sample as when heard; no sample is filtered.
      for (int k = b; k < e; ++k) {
        highPass_.wet = Toward(highPass_.wet, highPass_.on ? 1.0f : 0.0f, kWetStep);
        lowPass_.wet = Toward(lowPass_.wet, lowPass_.on ? 1.0f : 0.0f, kWetStep);
        master_ = Toward(master_, masterTarget_, kMasterStep);
      }
      continue;
    }
    for (int k = b; k < e; ++k) {
      float l = mix_[2 * k], r = mix_[2 * k + 1];
      highPass_.wet = Toward(highPass_.wet, highPass_.on ? 1.0f : 0.0f, kWetStep);
      lowPass_.wet = Toward(lowPass_.wet, lowPass_.on ? 1.0f : 0.0f, kWetStep);
      // Both filters run even while switched off, so their state follows the sound and is ready
      // when wet starts to rise.
      float hl = highPass_.left.Process(l), hr = highPass_.right.Process(r);
      l += (hl - l) * highPass_.wet;
      r += (hr - r) * highPass_.wet;
      float ll = lowPass_.left.Process(l), lr = lowPass_.right.Process(r);
      l += (ll - l) * lowPass_.wet;
      r += (lr - r) * lowPass_.wet;
      master_ = Toward(master_, masterTarget_, kMasterStep);
      out[2 * k] = std::clamp(l * master_, -1.0f, 1.0f);
      out[2 * k + 1] = std::clamp(r * master_, -1.0f, 1.0f);
    }
  }
  highPass_.left.Flush();
  highPass_.right.Flush();
  lowPass_.left.Flush();
  lowPass_.right.Flush();
}

void Mixer::Retune(MixFilter& f, bool force) {
  double target = std::clamp(f.targetHz, 10.0, 0.45 * config_.sampleRate);
  if (!force && f.hz == target && !f.qChanged) return;
  // The cut-off glides by a tenth of the remaining distance in log frequency each time: from 1000
  // Hz towards 4000 Hz the first step reaches about 1149 Hz. Such steps only approach the target,
  // so within about 0.1 % it is set exactly, and the test above can then skip the work.
  if (force || std::fabs(std::log(target / f.hz)) < 1e-3)
    f.hz = target;
  else
    f.hz *= std::exp(std::log(target / f.hz) * 0.1);
  f.qChanged = false;
  f.left.Set(f.kind, f.hz, f.q, config_.sampleRate);
  f.right.Set(f.kind, f.hz, f.q, config_.sampleRate);
}

}  // namespace eng
