#pragma once
// Timed sequences: C++20 coroutines that belong to a Behaviour and run on the game clock.
//
//   eng::Sequence Door::Open() {
//     anim->SetTrigger("Abrir");
//     co_await eng::WaitSeconds{0.5};      // half a second of scaled game time
//     co_await eng::NextFrame{};           // the next frame
//     co_await eng::NextFixedStep{};       // just after the next fixed step
//     co_await eng::WaitUntil{[this] { return ready; }};   // tested once per frame
//     co_await Blink(3);                   // another Sequence, run to its end
//   }
//   StartSequence(Open());
//
// Rules:
//  - StartSequence runs the body at once up to its first co_await.
//  - After that a sequence resumes in the frame's sequence phase (after Update and the
//    delayed calls), except NextFixedStep, which resumes right after the fixed step.
//  - WaitSeconds{t} resumes in the first frame at which at least t seconds of the
//    sequence's clock have passed since the wait began. A wait of 0 or less resumes on
//    the next frame. NextFrame resumes on the next frame, never the same one (a wait
//    begun between two frames resumes in the coming one).
//    WaitUntil tests its condition once per frame, starting the next frame.
//  - A sequence on the scaled clock (the default) is frozen while the time scale is 0:
//    it resumes for nothing, not even NextFrame. A sequence started with
//    SequenceClock::Unscaled runs on real time and ignores the time scale.
//  - A sequence stops (its frame is destroyed, locals' destructors run) when it is
//    stopped by id, by StopAllSequences, when its Behaviour is destroyed, or when the
//    Behaviour's object becomes inactive in the hierarchy. A sequence that stops itself
//    ends at its next suspension.
//  - Write sequences as member functions of the owning Behaviour (or free functions that
//    take their arguments by value): a coroutine lambda's captures die with the lambda.
//  - An exception escaping a sequence is logged as an Exception line and ends it.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace eng {

class Behaviour;
class Engine;
struct SequenceEntry;

enum class SequenceClock { Scaled, Unscaled };
using SequenceId = uint64_t;

struct WaitSeconds {
  double seconds;
};
struct NextFrame {};
struct NextFixedStep {};
struct WaitUntil {
  std::function<bool()> condition;
};

enum class WaitKind { None, Seconds, Frame, FixedStep, Until };

class Sequence {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() { Reset(); }

  bool Valid() const { return static_cast<bool>(handle_); }
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Sequence(Handle h) : handle_(h) {}
  void Reset();
  Handle handle_;
  friend class Scheduler;
};

struct Sequence::promise_type {
  SequenceEntry* entry = nullptr;
  std::coroutine_handle<> continuation;  // parent sequence awaiting this one
  Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
  std::suspend_always initial_suspend() noexcept { return {}; }
  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() noexcept {}
  };
  FinalAwaiter final_suspend() noexcept { return {}; }
  void return_void() {}
  void unhandled_exception();

  // Waits register themselves on the entry that runs this coroutine chain.
  struct WaitAwaiter {
    promise_type* p;
    WaitKind kind;
    double seconds = 0;
    std::function<bool()> cond;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) noexcept;
    void await_resume() const noexcept {}
  };
  WaitAwaiter await_transform(WaitSeconds w) { return {this, WaitKind::Seconds, w.seconds, {}}; }
  WaitAwaiter await_transform(NextFrame) { return {this, WaitKind::Frame, 0, {}}; }
  WaitAwaiter await_transform(NextFixedStep) { return {this, WaitKind::FixedStep, 0, {}}; }
  WaitAwaiter await_transform(WaitUntil w) { return {this, WaitKind::Until, 0, std::move(w.condition)}; }

  // Awaiting another sequence runs it inside this one, to its end.
  struct ChildAwaiter {
    promise_type* parent;
    Sequence child;
    bool await_ready() const noexcept { return !child.handle_ || child.handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parentHandle) noexcept;
    void await_resume() const noexcept {}
  };
  ChildAwaiter await_transform(Sequence&& s) { return {this, std::move(s)}; }
};

inline void Sequence::Reset() {
  if (handle_) handle_.destroy();
  handle_ = {};
}

// One running sequence, owned by the scheduler.
class Engine;
struct SequenceEntry {
  SequenceId id = 0;
  Engine* engine = nullptr;
  Behaviour* owner = nullptr;
  SequenceClock clock = SequenceClock::Scaled;
  Sequence::Handle top;          // owns the outermost frame
  std::coroutine_handle<> leaf;  // the innermost frame to resume
  WaitKind wait = WaitKind::None;
  double waitUntilTime = 0;   // on the entry's clock
  int64_t waitFrame = 0;      // frame count at suspension
  int64_t waitFixedStep = 0;  // fixed-step count at suspension
  std::function<bool()> condition;
  bool finished = false;  // ran to its end
  bool stopped = false;   // stopped from outside
  bool running = false;   // being resumed right now
};

}  // namespace eng
