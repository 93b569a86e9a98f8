#pragma once
// Where the time goes between the start of the process and its first picture on screen.
// Each step of the start-up marks its end (`Mark("window created")`); the time since the
// mark before is charged to it. Work done on a helper thread records its own span
// (`Span`), listed beside the steps it overlapped. The marks cost a clock read each and
// change nothing the game does.
//
// With LABERINTO_STARTUP_TIMES set, the game prints the breakdown to standard error
// when it ends (never into its log, so no run's log or state dump changes). A launcher
// that sets LABERINTO_STARTUP_T0 to the wall clock in nanoseconds just before it starts
// the game (`LABERINTO_STARTUP_T0=$(date +%s%N) laberinto ...`) also gets the time spent
// before main (loading the program and its libraries), and the times count from there.
#include <string>
#include <string_view>

namespace eng::StartupTimes {

// The game's own code starts (first thing in main).
void Begin();
// Milliseconds since the start (of the process with LABERINTO_STARTUP_T0, else of main).
double Now();
// The step that ends now.
void Mark(std::string_view step);
// Work that ran from `beganMs` (a Now()) to now, on any thread.
void Span(std::string_view what, double beganMs);
// The first picture has been presented (marks its frame; later calls do nothing).
void FirstPicture();
// Milliseconds from the start to the first picture (negative before it).
double FirstPictureMs();
// The breakdown: the steps in order with the helpers' spans, the first picture's time,
// and the steps after it.
std::string Report();
// Prints the report to standard error when LABERINTO_STARTUP_TIMES is set.
void PrintIfAsked();

}  // namespace eng::StartupTimes
