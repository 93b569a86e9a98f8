#pragma once
// A frequency curve for the oscillators of the synthesis toolkit: a constant pitch, a
// sweep from one frequency to another (the falling "boom" of a kick, the rising zap of
// a laser), optionally with vibrato. A plain number converts to a constant pitch, so
// `Sound::Tone(Wave::Sine, 440, 0.2)` reads as it sounds.
#include <string_view>

namespace eng {

enum class SweepCurve {
  Exponential,  // equal musical intervals in equal times (sounds even); both ends above 0
  Linear,       // equal steps of Hz in equal times
};

class Pitch {
 public:
  Pitch(double hz);  // NOLINT: a number is a constant pitch
  // From `fromHz` at 0 s to `toHz` at `seconds`, then `toHz` for the rest of the sound.
  static Pitch Sweep(double fromHz, double toHz, double seconds, SweepCurve curve = SweepCurve::Exponential);
  // A named note of equal temperament with A4 = 440 Hz: a letter A..G, an optional '#'
  // or 'b', an octave -1..9 ("C4" is middle C, "F#3", "Bb5"). An unknown name writes an
  // error line to the log and gives A4.
  static Pitch Note(std::string_view name);
  // Frequency of a named note (as Note), in Hz; 0 for an unknown name (no log line).
  static double NoteFrequency(std::string_view name);

  // Adds a sine vibrato of `depthSemitones` (peak) at `rateHz`.
  Pitch& Vibrato(double rateHz, double depthSemitones);
  // Moves the whole curve by `semitones`.
  Pitch& Transpose(double semitones);

  // Frequency in Hz `t` seconds into the sound.
  double At(double t) const;

 private:
  double from_ = 440, to_ = 440, sweepSeconds_ = 0;
  SweepCurve curve_ = SweepCurve::Exponential;
  double vibratoRate_ = 0, vibratoDepth_ = 0;
  double factor_ = 1;
};

}  // namespace eng
