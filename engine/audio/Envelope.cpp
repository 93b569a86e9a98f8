/*
 * Builds loudness curves and evaluates them. Each factory fills just the fields its kind reads;
 * operator() then picks the formula by kind and changes nothing, so a curve can be read at times
 * in any order.
 */
#include "engine/audio/Envelope.h"

#include <algorithm>
#include <cmath>

namespace eng {

Envelope::Envelope() = default;

Envelope Envelope::Percussive(double attack, double decay) {
  Envelope e;
  e.kind_ = Kind::Percussive;
  e.a_ = std::max(0.0, attack);
  // d_ is a divisor for this kind, so it stays above zero.
  e.d_ = std::max(1e-6, decay);
  return e;
}

Envelope Envelope::Exponential(double decay) { return Percussive(0, decay); }

Envelope Envelope::Adsr(double attack, double decay, double sustain, double release, double releaseAt) {
  Envelope e;
  e.kind_ = Kind::Adsr;
  e.a_ = std::max(0.0, attack);
  e.d_ = std::max(0.0, decay);
  e.s_ = std::max(0.0, sustain);
  e.r_ = std::max(0.0, release);
  e.releaseAt_ = std::max(0.0, releaseAt);
  return e;
}

Envelope Envelope::Points(std::vector<std::pair<double, double>> points) {
  Envelope e;
  e.kind_ = Kind::Points;
  // Points given for the same time keep their order, which decides the direction of the step
  // between them.
  std::stable_sort(points.begin(), points.end(), [](auto& x, auto& y) { return x.first < y.first; });
  e.points_ = std::move(points);
  return e;
}

double Envelope::operator()(double t) const {
  switch (kind_) {
    case Kind::Constant:
      return 1;
    case Kind::Percussive: {
      if (t < 0) return 0;
      if (t < a_) return t / a_;
      // exp(-ln(1000) × (t - a) / d): -60 dB after d seconds
      return std::exp(-6.907755278982137 * (t - a_) / d_);
    }
    case Kind::Adsr: {
      auto held = [&](double u) {
        if (u < 0) return 0.0;
        // A zero attack or decay leaves its range empty, so neither division meets a zero.
        if (u < a_) return u / a_;
        if (u < a_ + d_) return 1 + (s_ - 1) * (u - a_) / d_;
        return s_;
      };
      if (t < releaseAt_) return held(t);
      double from = held(releaseAt_);
      if (r_ <= 0) return 0;
      double k = (t - releaseAt_) / r_;
      return k >= 1 ? 0 : from * (1 - k);
    }
    case Kind::Points: {
      if (points_.empty()) return 1;
      if (t <= points_.front().first) return points_.front().second;
      if (t >= points_.back().first) return points_.back().second;
      // The returns above leave t strictly between the first and last times, so the point found
      // exists and has one before it.
      auto it =
          std::upper_bound(points_.begin(), points_.end(), t, [](double v, const auto& p) { return v < p.first; });
      const auto& hi = *it;
      const auto& lo = *(it - 1);
      double span = hi.first - lo.first;
      if (span <= 0) return hi.second;
      return lo.second + (hi.second - lo.second) * (t - lo.first) / span;
    }
  }
  return 1;
}

}  // namespace eng
