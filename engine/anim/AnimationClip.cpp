/*
 * Turns a track's keys into the value for a moment and gives a clip its duration. Sample walks
 * forward through the keys, so it relies on the time order that Track sets up by sorting them.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace eng {

float AnimTrack::Sample(float t) const {
  if (keys.empty()) return 0;
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  bool stepped = property == AnimProperty::Picture || property == AnimProperty::Active;
  for (size_t i = 1; i < keys.size(); ++i) {
    const AnimKey& b = keys[i];
    if (t < b.time) {
      const AnimKey& a = keys[i - 1];
      if (stepped || b.time <= a.time) return a.value;
      // Keys (1 s, 10) and (3 s, 20) sampled at 1.5 s give 10 + 10 * 0.5 / 2 = 12.5.
      return a.value + (b.value - a.value) * (t - a.time) / (b.time - a.time);
    }
  }
  return keys.back().value;
}

float AnimationClip::Duration() const {
  if (length > 0) return length;
  float d = 0;
  for (auto& t : tracks)
    if (!t.keys.empty()) d = std::max(d, t.keys.back().time);
  // An event after the last key lengthens the clip, so playback still reaches it.
  for (auto& e : events) d = std::max(d, e.time);
  return d;
}

AnimTrack& AnimationClip::Track(std::string path, AnimProperty property, std::vector<AnimKey> keys) {
  std::sort(keys.begin(), keys.end(), [](const AnimKey& a, const AnimKey& b) { return a.time < b.time; });
  tracks.push_back({std::move(path), property, std::move(keys), {}});
  // The reference holds until the next track is added, which may move the vector's elements.
  return tracks.back();
}

}  // namespace eng
