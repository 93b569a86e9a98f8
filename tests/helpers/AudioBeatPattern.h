#pragma once
// The rune track's way of scheduling its sixteen slot sources, written against the
// audio service alone, with a record of where every scheduled sound must start, and a
// detector that finds where sounds really started in a mix. Unit tests, the disk
// capture probe and the audio benchmark share it.
//
// Each slot s plays a marker clip of constant level 2^-(s+1) for kMarkerFrames frames,
// so any set of overlapping markers in a mix decodes to the exact set of slots (a bit
// mask); slot 16 (level 1) is the probe's anchor.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/audio/Audio.h"

namespace eng::testing {

struct Onset {
  int slot;
  int64_t frame;
  int pack = 0;  // detected onsets: 0 for mono markers, 1 for the second pack's markers
  bool operator<(const Onset& o) const { return frame != o.frame ? frame < o.frame : slot < o.slot; }
};

constexpr int kMarkerFrames = 64;

// Pack 0: mono markers. Pack 1: stereo markers with the right channel inverted, so a
// mix of both decodes to two masks, (L + R) / 2 for pack 0 and (L - R) / 2 for pack 1.
inline AudioClipRef MarkerClip(int slot, int sampleRate, int pack = 0) {
  float level = slot == 16 ? 1.0f : std::ldexp(1.0f, -(slot + 1));
  if (pack == 0)
    return AudioClip::Make("marker" + std::to_string(slot), 1, sampleRate, std::vector<float>(kMarkerFrames, level));
  std::vector<float> s;
  for (int i = 0; i < kMarkerFrames; ++i) {
    s.push_back(level);
    s.push_back(-level);
  }
  return AudioClip::Make("markerB" + std::to_string(slot), 2, sampleRate, std::move(s));
}

class BeatPattern {
 public:
  BeatPattern(Audio& audio, double beat) : audio_(audio), beat_(beat) {
    for (int s = 0; s < 16; ++s) {
      ids_[s] = audio.CreateSource();
      audio.SetSourceClip(ids_[s], MarkerClip(s, audio.sampleRate()));
    }
  }

  // One counted beat: the counter is now `contTempo` and `now` is the audio time the
  // beat fell due on.
  void Tick(int contTempo, double now) {
    contTempo_ = contTempo;
    if (contTempo % 4 == 3) PrepareRound(contTempo, now);
    if (!prepared_) Resume(now);
  }
  // Quarters: slots numBeat+4 .. numBeat+7 at now + 3T .. 6T.
  void PrepareRound(int numBeat, double now) {
    for (int k = 0; k < 4; ++k) Schedule((numBeat + 4 + k) % 16, now + (3 + k) * beat_, true);
  }
  // All sixteen from the current beat; the current slot one beat in the past.
  void Resume(double now) {
    prepared_ = true;
    for (int d = 0; d < 16; ++d) Schedule((contTempo_ + d) % 16, now - beat_ + d * beat_, false);
  }
  void PauseBeat() {
    prepared_ = false;
    int64_t live = audio_.LiveFrames();
    for (int s = 0; s < 16; ++s) {
      Settle(s, live);
      audio_.Stop(ids_[s]);
    }
  }
  bool prepared() const { return prepared_; }
  AudioSourceId source(int slot) const { return ids_[slot]; }
  void SetClip(int slot, AudioClipRef clip) { audio_.SetSourceClip(ids_[slot], std::move(clip)); }

  // Every sound that must have started before `endFrame`, in time order.
  std::vector<Onset> Expected(int64_t endFrame) const {
    std::vector<Onset> out;
    for (auto& o : realised_)
      if (o.frame < endFrame) out.push_back(o);
    for (int s = 0; s < 16; ++s)
      if (pending_[s] >= 0 && pending_[s] < endFrame) out.push_back({s, pending_[s]});
    std::sort(out.begin(), out.end());
    return out;
  }
  // Frames of the onsets of quarter schedules that were made ahead of the mixer.
  const std::vector<int64_t>& gridOnsets() const { return grid_; }
  int lateSchedules() const { return late_; }

 private:
  // A new command on slot s at live frame `live`: an earlier schedule that has not
  // started by then is replaced; one that has, sounded.
  void Settle(int s, int64_t live) {
    if (pending_[s] >= 0 && pending_[s] < live) realised_.push_back({s, pending_[s]});
    if (pending_[s] >= 0 && pendingGrid_[s] && pending_[s] < live) grid_.push_back(pending_[s]);
    pending_[s] = -1;
  }
  void Schedule(int s, double t, bool quarter) {
    int64_t live = audio_.LiveFrames();
    Settle(s, live);
    audio_.Stop(ids_[s]);
    audio_.PlayScheduled(ids_[s], t);
    int64_t exact = std::llround(t * audio_.sampleRate());
    if (quarter && exact < live) ++late_;
    pending_[s] = std::max(exact, live);
    pendingGrid_[s] = quarter && exact >= live;
  }

  Audio& audio_;
  double beat_;
  std::array<AudioSourceId, 16> ids_{};
  std::array<int64_t, 16> pending_{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  std::array<bool, 16> pendingGrid_{};
  std::vector<Onset> realised_;
  std::vector<int64_t> grid_;
  int contTempo_ = 15;
  bool prepared_ = false;
  int late_ = 0;
};

// Finds marker onsets in interleaved stereo blocks fed in order.
class OnsetDetector {
 public:
  void Feed(const float* samples, int frames, int64_t firstFrame) {
    for (int i = 0; i < frames; ++i) {
      double l = samples[2 * i], r = samples[2 * i + 1];
      int64_t masks[2];
      bool readable = true;
      for (int p = 0; p < 2; ++p) {
        double scaled = (p == 0 ? (l + r) : (l - r)) / 2 * 65536.0;
        masks[p] = std::llround(scaled);
        if (std::fabs(scaled - static_cast<double>(masks[p])) > 1e-3 || masks[p] < 0) readable = false;
      }
      if (!readable) {
        ++unreadable_;
        prev_[0] = prev_[1] = 0;
        continue;
      }
      for (int p = 0; p < 2; ++p) {
        int64_t fresh = masks[p] & ~prev_[p];
        for (int s = 0; s <= 16; ++s) {
          int64_t bit = s == 16 ? 65536 : (int64_t{1} << (15 - s));
          if (fresh & bit) onsets_.push_back({s, firstFrame + i, p});
        }
        prev_[p] = masks[p];
      }
    }
  }
  const std::vector<Onset>& onsets() const { return onsets_; }
  // Frames that were not a sum of markers (a fade, a filter): none in a clean run.
  int64_t unreadable() const { return unreadable_; }

 private:
  int64_t prev_[2] = {0, 0};
  std::vector<Onset> onsets_;
  int64_t unreadable_ = 0;
};

}  // namespace eng::testing
