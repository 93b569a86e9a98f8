/*
 * Turns the first SIGTERM or SIGINT into a number the program can poll, and lets a second one, of
 * either kind, end the process.
 */
#include "engine/platform/StopSignals.h"

#include <signal.h>

#include <csignal>

namespace eng {

namespace {

volatile std::sig_atomic_t received = 0;

extern "C" void OnStopSignal(int signal) {
  if (received != 0) {
    // Asked twice: the process ends now, by the signal.
    std::signal(signal, SIG_DFL);
    // The signal is blocked while its own handler runs, so the default action takes effect once
    // this returns.
    std::raise(signal);
    return;
  }
  received = signal;
}

}  // namespace

void StopSignals::Install() {
  struct sigaction action = {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

int StopSignals::Received() { return received; }

const char* StopSignals::Name(int signal) {
  if (signal == SIGTERM) return "SIGTERM";
  if (signal == SIGINT) return "SIGINT";
  return "";
}

}  // namespace eng
