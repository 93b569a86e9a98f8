#pragma once
// A request to stop from outside the game: SIGTERM (a service manager, `kill`, a test
// harness ending a run) and SIGINT (Ctrl+C in a terminal). Once installed, the first of
// them is only noted, so the frame loop can end the run as if the player had closed the
// window: the state written, the saves flushed, the usual exit code. A second one ends
// the process at once, as it would without the game's handler.
namespace eng {

class StopSignals {
 public:
  // Installs the handler for both signals (again is harmless).
  static void Install();
  // The signal that asked to stop (SIGTERM or SIGINT), or 0 while none came.
  static int Received();
  // "SIGTERM", "SIGINT" or "" for 0.
  static const char* Name(int signal);
};

}  // namespace eng
