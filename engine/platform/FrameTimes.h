#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace eng {

// Frame times as a window draws them: the wall time between one frame shown and the
// next. Kept as a histogram of 0.1 ms bins up to 100 ms (longer ones in the last), so a
// run of hours holds no more than a short one.
class FrameTimes {
 public:
  // A frame shown at wall time `now` (seconds).
  void Shown(double now);

  int64_t frames() const { return frames_; }  // frames shown
  double seconds() const { return last_ - first_; }
  double perSecond() const;  // frames a second between the first and the last
  // The frame time (ms) that `fraction` (0..1) of the frames did not exceed, to a bin.
  double PercentileMs(double fraction) const;
  double longestMs() const { return longest_ * 1000; }
  // "612 frames in 10.20 s, 60.0 a second; frame time median 16.7 ms, 90% within
  // 16.2..17.1 ms, longest 33.4 ms"
  std::string Summary() const;

 private:
  static constexpr int kBins = 1000;
  static constexpr double kBinSeconds = 0.0001;
  std::array<int64_t, kBins + 1> bins_{};
  int64_t frames_ = 0;
  int64_t intervals_ = 0;
  double first_ = 0, last_ = 0, longest_ = 0;
};

}  // namespace eng
