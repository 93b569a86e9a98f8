// The game clock, repeating timers, delayed calls and timed sequences.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"

namespace {

using eng::Behaviour;
using eng::Engine;
using eng::GameObject;
using eng::Sequence;

// Drives the engine with chosen frame lengths and checks when timers, delayed calls and sequences
// act on the game clock. Holder is a bare owner for timers and calls, Blinker runs a sequence
// through several kinds of wait, and FixedWaiter counts fixed steps. Each test builds its own
// engine, so clocks and pending work are not shared. Expected frame numbers come from
// HeadlessDriver running at 30 frames a second.
class Holder : public Behaviour {};

Holder* MakeHolder(Engine& e, const char* name = "holder") { return e.CreateObject(name)->AddComponent<Holder>(); }

TEST(RepeatingTimer, NoDriftOverAHundredThousandTicksWithUnevenFrames) {
  Engine e;
  Holder* h = MakeHolder(e);
  const float interval = 0.15f;
  std::vector<double> calls;
  h->InvokeRepeating("FakeUpdate", 0, interval, [&] { calls.push_back(e.time.time); });
  // A fixed seed makes the uneven frame lengths the same on each run.
  eng::Random frames(7);
  int doubleCallFrames = 0;
  while (calls.size() < 100000) {
    // Frames of 10..60 ms: most shorter than the interval, none longer than it.
    double dt = 0.010 + 0.050 * frames.Value();
    size_t before = calls.size();
    e.Frame(dt);
    if (calls.size() - before > 1) ++doubleCallFrames;
  }
  EXPECT_EQ(doubleCallFrames, 0);  // never two calls in a frame shorter than the interval
  // Call k happens in the first frame at or after k·interval: never early, never more
  // than one frame (60 ms) late, at call 100 000 as at call 1.
  const double T = static_cast<double>(interval);
  // Samples every 997th call. Call 997 is due near 149.55 s, so an error added at each tick would
  // have grown large enough to show.
  for (size_t k = 0; k < calls.size(); k += 997) {
    double due = static_cast<double>(k) * T;
    // The small allowance absorbs rounding in the summed clock. The upper bound below is the
    // longest frame, 60 ms, with a similar margin.
    EXPECT_GE(calls[k] + 1e-9, due) << k;
    EXPECT_LT(calls[k] - due, 0.0601) << k;
  }
  // The stride stops at call 99,700, so the last call is checked apart.
  double last = static_cast<double>(calls.size() - 1) * T;
  EXPECT_LT(calls.back() - last, 0.0601);
}

TEST(RepeatingTimer, AFrameLongerThanTheIntervalMakesEveryMissedCall) {
  Engine e;
  Holder* h = MakeHolder(e);
  int n = 0;
  h->InvokeRepeating("tick", 0, 0.1, [&] { ++n; });
  e.Frame(0.0);
  EXPECT_EQ(n, 1);  // first call at once
  e.Frame(0.31);    // due at 0.1, 0.2, 0.3
  EXPECT_EQ(n, 4);
}

TEST(DelayedCalls, CancelByNameOnlyAndCancelAll) {
  Engine e;
  Holder* h = MakeHolder(e);
  Holder* other = MakeHolder(e, "other");
  std::vector<std::string> fired;
  h->Invoke("NextDialogo", 0.5, [&] { fired.push_back("NextDialogo"); });
  h->Invoke("SonidoDialogo", 0.5, [&] { fired.push_back("SonidoDialogo"); });
  other->Invoke("NextDialogo", 0.5, [&] { fired.push_back("other.NextDialogo"); });
  EXPECT_TRUE(h->IsInvoking("NextDialogo"));
  // A cancel by name reaches this holder's calls alone: the other holder's call of the same name
  // still fires.
  h->CancelInvoke("NextDialogo");
  EXPECT_FALSE(h->IsInvoking("NextDialogo"));
  eng::HeadlessDriver(e).RunSeconds(1.0);
  EXPECT_EQ(fired, (std::vector<std::string>{"SonidoDialogo", "other.NextDialogo"}));

  fired.clear();
  h->Invoke("a", 0.1, [&] { fired.push_back("a"); });
  h->Invoke("b", 0.1, [&] { fired.push_back("b"); });
  h->CancelInvoke();
  eng::HeadlessDriver(e).RunSeconds(0.5);
  EXPECT_TRUE(fired.empty());
}

// Pending calls belong to their owner's lifetime and not to its active state, unlike sequences,
// which deactivation ends.
TEST(DelayedCalls, DestroyingTheOwnerCancelsDeactivatingDoesNot) {
  Engine e;
  Holder* a = MakeHolder(e, "a");
  Holder* b = MakeHolder(e, "b");
  int fa = 0, fb = 0;
  a->Invoke("x", 0.2, [&] { ++fa; });
  b->Invoke("x", 0.2, [&] { ++fb; });
  e.Destroy(&a->gameObject());
  b->gameObject().SetActive(false);
  eng::HeadlessDriver(e).RunSeconds(0.5);
  EXPECT_EQ(fa, 0);
  EXPECT_EQ(fb, 1);
}

// Leaves a trail in marks: four clock times 0.125 s apart at the earliest, then -1 once the flag
// is seen, -2 from the child and -3 when the parent goes on. Tests read how far the sequence got
// from the size and the last value.
class Blinker : public Behaviour {
 public:
  std::vector<double> marks;
  bool flag = false;
  Sequence Blink() {
    for (int i = 0; i < 4; ++i) {
      marks.push_back(engine().time.time);
      co_await eng::WaitSeconds{0.125};
    }
    co_await eng::WaitUntil{[this] { return flag; }};
    marks.push_back(-1);
    co_await Child();
    marks.push_back(-3);
  }
  Sequence Child() {
    co_await eng::NextFrame{};
    marks.push_back(-2);
  }
};

TEST(Sequences, WaitsConditionsAndNestedSequences) {
  Engine e;
  auto* b = e.CreateObject("b")->AddComponent<Blinker>();
  e.Frame(0);  // start
  b->StartSequence(b->Blink());
  ASSERT_EQ(b->marks.size(), 1u);  // ran at once up to the first wait
  eng::HeadlessDriver d(e);
  // Four waits of four frames take 16 of these 30, so the sequence is by now held at the
  // condition.
  d.RunFrames(30);
  ASSERT_EQ(b->marks.size(), 4u);
  // 0.125 s at 30 fps resumes on the 4th frame (0.1333 s).
  EXPECT_NEAR(b->marks[1] - b->marks[0], 4.0 / 30, 1e-6);
  b->flag = true;
  // The condition passes and the child starts in this same frame, then stops at its own NextFrame,
  // so -1 is the only new mark.
  d.RunFrames(1);
  ASSERT_EQ(b->marks.size(), 5u);
  EXPECT_EQ(b->marks[4], -1);
  d.RunFrames(1);
  EXPECT_EQ(b->marks.back(), -3);  // the child ended and the parent went on in the same resume
  EXPECT_EQ(b->marks[5], -2);
  EXPECT_EQ(e.scheduler.RunningSequences(), 0u);
}

TEST(Sequences, TimeScaleZeroFreezesTimersCallsAndSequencesWhileFramesGoOn) {
  Engine e;
  auto* b = e.CreateObject("b")->AddComponent<Blinker>();
  int updates = 0, ticks = 0;
  struct Counter : Behaviour {
    int* n;
    explicit Counter(int* p) : n(p) {}
    void Update() override { ++*n; }
  };
  e.CreateObject("c")->AddComponent<Counter>(&updates);
  b->InvokeRepeating("tick", 0, 0.15, [&] { ++ticks; });
  // The timer's first call, due at time 0, happens here, before time is frozen. This frame is also
  // the extra one in the 61 updates.
  e.Frame(0);
  b->StartSequence(b->Blink());
  e.time.timeScale = 0;
  eng::HeadlessDriver d(e);
  int ticksBefore = ticks;
  d.RunFrames(60);
  EXPECT_EQ(ticks, ticksBefore);
  EXPECT_EQ(b->marks.size(), 1u);
  EXPECT_EQ(updates, 61);
  EXPECT_EQ(e.time.time, 0.0);
  e.time.timeScale = 1;
  // Four frames bring the clock to 0.1333 s: past the 0.125 s wait but short of the timer's 0.15
  // s, which the fifth frame passes at 0.1667 s.
  d.RunFrames(4);
  EXPECT_EQ(b->marks.size(), 2u);  // the 0.125 s wait ends after four frames of running time
  EXPECT_EQ(ticks, ticksBefore);
  d.RunFrames(1);  // and the timer's next call at 0.15 s of game time
  EXPECT_EQ(ticks, ticksBefore + 1);
}

TEST(Sequences, StopByIdStopAllAndDeactivationEndTheSequence) {
  Engine e;
  auto* b = e.CreateObject("b")->AddComponent<Blinker>();
  e.Frame(0);
  auto id = b->StartSequence(b->Blink());
  EXPECT_TRUE(b->IsSequenceRunning(id));
  b->StopSequence(id);
  EXPECT_FALSE(b->IsSequenceRunning(id));
  b->StartSequence(b->Blink());
  b->StartSequence(b->Blink());
  EXPECT_EQ(e.scheduler.RunningSequences(), 2u);
  // Ends both sequences at once, with no frame in between. Destroying the owner further down is
  // checked after a frame.
  b->gameObject().SetActive(false);
  EXPECT_EQ(e.scheduler.RunningSequences(), 0u);
  b->gameObject().SetActive(true);
  b->StartSequence(b->Blink());
  e.Destroy(&b->gameObject());
  e.Frame(1.0 / 30);
  EXPECT_EQ(e.scheduler.RunningSequences(), 0u);
}

// Counts its fixed steps, and its sequence records the step number it resumes at.
class FixedWaiter : public Behaviour {
 public:
  std::vector<int64_t> steps;
  int fixedCalls = 0;
  void FixedUpdate() override { ++fixedCalls; }
  Sequence Run() {
    co_await eng::NextFixedStep{};
    steps.push_back(engine().time.fixedStepCount);
  }
};

TEST(FixedSteps, TwoHundredMillisecondsOfGameTimeAreTenStepsAndNextFixedStepResumesAfterOne) {
  Engine e;
  auto* w = e.CreateObject("w")->AddComponent<FixedWaiter>();
  eng::HeadlessDriver d(e);
  d.RunFrames(6);  // 0.2 s
  EXPECT_EQ(w->fixedCalls, 10);
  w->StartSequence(w->Run());
  // The clock goes from 0.2 to 0.2333 s, which holds one more step of 0.02 s (at 0.22), so the
  // sequence resumes with the count at 11.
  d.RunFrames(1);
  ASSERT_EQ(w->steps.size(), 1u);
  EXPECT_EQ(w->steps[0], 11);
}

}  // namespace
