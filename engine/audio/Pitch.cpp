/*
 * Builds frequency curves and works out their value at a given moment. A constant, a sweep or a
 * named note sets the end points, Vibrato and Transpose then alter the same object, and At applies
 * sweep, vibrato and transposition in that order. At changes no state, so times may be asked for
 * in any order.
 */
#include "engine/audio/Pitch.h"

#include <cctype>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/Log.h"

namespace eng {

Pitch::Pitch(double hz) : from_(hz), to_(hz) {}

Pitch Pitch::Sweep(double fromHz, double toHz, double seconds, SweepCurve curve) {
  Pitch p(fromHz);
  p.to_ = toHz;
  p.sweepSeconds_ = std::max(0.0, seconds);
  p.curve_ = curve;
  // The exponential form takes a power of to_ / from_, which needs both ends above 0; other ends
  // get a straight line.
  if (curve == SweepCurve::Exponential && (fromHz <= 0 || toHz <= 0)) p.curve_ = SweepCurve::Linear;
  return p;
}

double Pitch::NoteFrequency(std::string_view name) {
  static const int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  if (name.size() < 2) return 0;
  char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  if (letter < 'A' || letter > 'G') return 0;
  int semis = kSemitone[letter - 'A'];
  size_t i = 1;
  if (name[i] == '#') {
    ++semis;
    ++i;
  } else if (name[i] == 'b') {
    --semis;
    ++i;
  }
  if (i >= name.size()) return 0;
  bool negative = false;
  if (name[i] == '-') {
    negative = true;
    ++i;
  }
  if (i + 1 != name.size() || !std::isdigit(static_cast<unsigned char>(name[i]))) return 0;
  int octave = name[i] - '0';
  if (negative) octave = -octave;
  if (octave < -1 || octave > 9) return 0;
  // Counts semitones with C-1 as 0: A4 gives (4 + 1) * 12 + 9 = 69, hence 440 Hz. Cb4 gives 59,
  // the same as B3.
  int midi = (octave + 1) * 12 + semis;
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

Pitch Pitch::Note(std::string_view name) {
  double f = NoteFrequency(name);
  if (f <= 0) {
    Log::Error("Pitch: unknown note name \"" + std::string(name) + "\" (A4 used)");
    f = 440;
  }
  return Pitch(f);
}

Pitch& Pitch::Vibrato(double rateHz, double depthSemitones) {
  vibratoRate_ = rateHz;
  vibratoDepth_ = depthSemitones;
  return *this;
}

Pitch& Pitch::Transpose(double semitones) {
  // Multiplies into the factor, so repeated calls add up: +12 then -12 ends where it began.
  factor_ *= std::pow(2.0, semitones / 12.0);
  return *this;
}

double Pitch::At(double t) const {
  double f;
  // A constant pitch has a sweep time of 0, so one of the first two branches takes it and the
  // division by sweepSeconds_ is never reached.
  if (t <= 0) {
    f = from_;
  } else if (t >= sweepSeconds_) {
    f = to_;
  } else {
    double k = t / sweepSeconds_;
    f = curve_ == SweepCurve::Exponential ? from_ * std::pow(to_ / from_, k) : from_ + (to_ - from_) * k;
  }
  if (vibratoDepth_ != 0 && vibratoRate_ > 0)
    f *= std::pow(2.0, vibratoDepth_ * std::sin(2 * std::numbers::pi * vibratoRate_ * t) / 12.0);
  return f * factor_;
}

}  // namespace eng
