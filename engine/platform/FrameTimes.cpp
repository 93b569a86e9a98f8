/*
 * Sorts the time between frames into a fixed array of bins, from which percentiles are read
 * without storing single times. Shown does the recording and the other methods only read. Since n
 * frames have n - 1 intervals, rates and percentiles rest on intervals_, not frames_.
 */
#include "engine/platform/FrameTimes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace eng {

void FrameTimes::Shown(double now) {
  if (frames_++ == 0) {
    first_ = last_ = now;
    return;
  }
  // A clock that steps back counts as 0, which keeps the bin index from going negative.
  const double dt = std::max(0.0, now - last_);
  last_ = now;
  ++intervals_;
  longest_ = std::max(longest_, dt);
  // 16.73 ms falls in bin 167; 250 ms goes to the extra bin, 1000.
  const int bin = std::min(kBins, static_cast<int>(dt / kBinSeconds));
  ++bins_[static_cast<size_t>(bin)];
}

double FrameTimes::perSecond() const { return seconds() > 0 ? static_cast<double>(intervals_) / seconds() : 0; }

double FrameTimes::PercentileMs(double fraction) const {
  if (intervals_ == 0) return 0;
  // The rank to reach: 0.95 of 10 intervals gives 10. A rank of 0 is raised to 1 below, so that
  // empty leading bins are passed over.
  const auto wanted = static_cast<int64_t>(std::ceil(std::clamp(fraction, 0.0, 1.0) * static_cast<double>(intervals_)));
  int64_t seen = 0;
  for (int i = 0; i <= kBins; ++i) {
    seen += bins_[static_cast<size_t>(i)];
    // A bin stands for its middle; the last bin for the longest frame.
    if (seen >= std::max<int64_t>(1, wanted)) return i == kBins ? longestMs() : (i + 0.5) * kBinSeconds * 1000;
  }
  return longestMs();
}

std::string FrameTimes::Summary() const {
  char text[200];
  std::snprintf(text, sizeof text,
                "%lld frames in %.2f s, %.1f a second; frame time median %.1f ms, 90%% within %.1f..%.1f ms, "
                "longest %.1f ms",
                static_cast<long long>(frames_), seconds(), perSecond(), PercentileMs(0.5), PercentileMs(0.05),
                PercentileMs(0.95), longestMs());
  return text;
}

}  // namespace eng
