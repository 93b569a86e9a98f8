/*
 * Records how long each start-up step took, as a list of entries in milliseconds from a common
 * origin. Mark closes a step that began at the previous mark, Span adds overlapping work without
 * moving that mark, and Report prints the list with the first picture's time set between the
 * steps. The first call to reach S() fixes the origin, so Begin has to come before the work being
 * measured.
 */
#include "engine/core/StartupTimes.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace eng::StartupTimes {

namespace {

using Clock = std::chrono::steady_clock;

struct Entry {
  std::string what;
  double beganMs;
  double endedMs;
  bool span;  // on a helper thread, beside the steps
};

// mu guards the entries and the mark and picture times. origin and fromProcessStart change only
// during construction, which is why Now can read the clock without the lock.
struct State {
  std::mutex mu;
  Clock::time_point origin = Clock::now();
  bool fromProcessStart = false;
  double lastMarkMs = 0;
  double firstPictureMs = -1;
  std::vector<Entry> entries;

  State() {
    const char* t0 = std::getenv("LABERINTO_STARTUP_T0");
    if (!t0 || !*t0) return;
    char* end = nullptr;
    const long long ns = std::strtoll(t0, &end, 10);
    // The whole string must be one positive number; otherwise the origin stays at construction.
    if (*end != '\0' || ns <= 0) return;
    const long long nowNs =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    const double before = static_cast<double>(nowNs - ns) / 1e6;
    if (before < 0 || before > 60000) return;  // not a start time of this process
    fromProcessStart = true;
    // Moves the steady clock's origin back by the time already spent: if 250 ms passed before this
    // point, Now starts near 250. The wall clock is used only for this one difference.
    origin -= std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::milli>(before));
    entries.push_back({"before main: the program and its libraries loaded", 0, before, false});
    // Keeps the first Mark from being charged again for the time before main.
    lastMarkMs = before;
  }
};

// Never destroyed: a helper thread may still record its span while the process exits.
State& S() {
  // Initialisation of a local static is thread-safe, so helper threads may arrive here at the same
  // time.
  static State* s = new State;
  return *s;
}

double Since(const State& s) { return std::chrono::duration<double, std::milli>(Clock::now() - s.origin).count(); }

void MarkLocked(State& s, std::string_view step) {
  const double now = Since(s);
  s.entries.push_back({std::string(step), s.lastMarkMs, now, false});
  s.lastMarkMs = now;
}

}  // namespace

void Begin() { S(); }

double Now() { return Since(S()); }

void Mark(std::string_view step) {
  State& s = S();
  std::lock_guard lock(s.mu);
  MarkLocked(s, step);
}

void Span(std::string_view what, double beganMs) {
  State& s = S();
  std::lock_guard lock(s.mu);
  s.entries.push_back({std::string(what), beganMs, Since(s), true});
}

void FirstPicture() {
  State& s = S();
  std::lock_guard lock(s.mu);
  // A negative value means no picture yet; once it is set, later calls leave both the time and the
  // entries alone.
  if (s.firstPictureMs >= 0) return;
  MarkLocked(s, "first frame: drawn and presented");
  s.firstPictureMs = s.lastMarkMs;
}

double FirstPictureMs() {
  State& s = S();
  std::lock_guard lock(s.mu);
  return s.firstPictureMs;
}

std::string Report() {
  State& s = S();
  std::lock_guard lock(s.mu);
  std::string out;
  char line[320];
  bool after = false;
  for (const Entry& e : s.entries) {
    // The step after the picture begins exactly at firstPictureMs, because both come from
    // lastMarkMs, so >= finds it. Spans are passed over as they are listed by when they ended, not
    // when they began.
    if (!after && s.firstPictureMs >= 0 && !e.span && e.beganMs >= s.firstPictureMs) {
      std::snprintf(line, sizeof line, "%9.1f ms  to the first picture, from the start of %s\n", s.firstPictureMs,
                    s.fromProcessStart ? "the process" : "main");
      out += line;
      after = true;
    }
    std::snprintf(line, sizeof line, "%9.1f ms  %s%s  (%.1f to %.1f)\n", e.endedMs - e.beganMs,
                  e.span ? "  | helper: " : "", e.what.c_str(), e.beganMs, e.endedMs);
    out += line;
  }
  // No step followed the picture, so its line closes the report.
  if (!after && s.firstPictureMs >= 0) {
    std::snprintf(line, sizeof line, "%9.1f ms  to the first picture, from the start of %s\n", s.firstPictureMs,
                  s.fromProcessStart ? "the process" : "main");
    out += line;
  }
  return out;
}

void PrintIfAsked() {
  const char* on = std::getenv("LABERINTO_STARTUP_TIMES");
  if (!on || !*on) return;
  std::fprintf(stderr, "Start-up (each step's time, in order; helper threads beside them):\n%s", Report().c_str());
}

}  // namespace eng::StartupTimes
