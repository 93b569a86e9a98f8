/*
 * Runs delayed calls and coroutine sequences from the frame phases. Calls sit in calls_ until
 * RunTimers picks the due ones. Each sequence has one SequenceEntry: an awaiter writes there what
 * the sequence waits for, and RunSequences or AfterFixedStep tests it and calls Resume on the
 * innermost frame, leaf. Cancelling and stopping mostly set flags, and list entries are erased
 * only at the end of a phase, because user code run from here may call back into the scheduler.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>
#include <exception>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace eng {
namespace {
// Slack in seconds for clock comparisons: a time summed from frame deltas can land a hair below
// the due time, which would otherwise cost one more frame.
constexpr double kEps = 1e-9;
}

// ---- Sequence plumbing ------------------------------------------------------------

std::coroutine_handle<> Sequence::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
  auto& p = h.promise();
  // A finished child passes control straight to its parent within the same Resume. leaf moves to
  // the parent first, so that the parent's next wait resumes the right frame. An outermost or
  // stopped sequence returns to Resume instead, which destroys the frames.
  if (p.continuation && p.entry && !p.entry->stopped) {
    p.entry->leaf = p.continuation;
    return p.continuation;
  }
  return std::noop_coroutine();
}

void Sequence::promise_type::unhandled_exception() {
  std::string what = "unknown exception";
  try {
    throw;
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  std::string owner = (entry && entry->owner) ? entry->owner->gameObject().name : "?";
  Log::Write(LogKind::Exception, owner + ": sequence: " + what);
  // Makes FinalAwaiter skip the parent, so an exception in an awaited child ends the whole chain.
  if (entry) entry->stopped = true;
}

void Sequence::promise_type::WaitAwaiter::await_suspend(std::coroutine_handle<>) noexcept {
  SequenceEntry* e = p->entry;
  if (!e) return;
  const Time& t = e->engine->time;
  e->wait = kind;
  // The frame in progress has index frameCount; a wait begun between frames counts the
  // coming frame as its next one.
  e->waitFrame = e->engine->inFrame() ? t.frameCount : t.frameCount - 1;
  e->waitFixedStep = t.fixedStepCount;
  e->waitUntilTime = (e->clock == SequenceClock::Scaled ? t.time : t.unscaledTime) + seconds;
  e->condition = std::move(cond);
}

// Starts the child at once, inside the parent's Resume. The child shares the parent's entry, so
// its waits register there, and its frame is owned by the awaiter held in the parent's frame, so
// destroying top frees the whole chain.
std::coroutine_handle<> Sequence::promise_type::ChildAwaiter::await_suspend(Handle parentHandle) noexcept {
  auto& cp = child.handle_.promise();
  cp.entry = parent->entry;
  cp.continuation = parentHandle;
  if (parent->entry) parent->entry->leaf = child.handle_;
  return child.handle_;
}

// ---- Delayed calls ----------------------------------------------------------------

Scheduler::~Scheduler() {
  for (auto& e : seqs_)
    if (e->top) e->top.destroy();
}

void Scheduler::Invoke(Behaviour* owner, std::string name, double delay, std::function<void()> fn) {
  auto c = std::make_unique<Call>();
  c->order = nextOrder_++;
  c->owner = owner;
  c->name = std::move(name);
  c->start = engine_.time.time;
  c->due = c->start + std::max(0.0, delay);
  c->interval = 0;
  c->fn = std::move(fn);
  calls_.push_back(std::move(c));
}

void Scheduler::InvokeRepeating(Behaviour* owner, std::string name, double first, double interval,
                                std::function<void()> fn) {
  if (interval <= 0) {
    Log::Error(owner->gameObject().name + ": InvokeRepeating " + name + " needs an interval above 0");
    Invoke(owner, std::move(name), first, std::move(fn));
    return;
  }
  auto c = std::make_unique<Call>();
  c->order = nextOrder_++;
  c->owner = owner;
  c->name = std::move(name);
  // The first delay is part of start, so later due times are whole multiples of the interval
  // counted from the first call.
  c->start = engine_.time.time + std::max(0.0, first);
  c->due = c->start;
  c->interval = interval;
  c->fn = std::move(fn);
  calls_.push_back(std::move(c));
}

void Scheduler::CancelInvoke(Behaviour* owner, std::string_view name) {
  // Only marks the calls; RunTimers erases them later, so cancelling from inside a running call
  // leaves the vector intact.
  for (auto& c : calls_)
    if (c->owner == owner && c->name == name) c->cancelled = true;
}

void Scheduler::CancelInvoke(Behaviour* owner) {
  for (auto& c : calls_)
    if (c->owner == owner) c->cancelled = true;
}

bool Scheduler::IsInvoking(const Behaviour* owner, std::string_view name) const {
  for (auto& c : calls_)
    if (!c->cancelled && c->owner == owner && c->name == name) return true;
  return false;
}

void Scheduler::RunTimers() {
  if (engine_.time.timeScale == 0.0f) return;
  const double now = engine_.time.time;
  // Calls made by a call during this phase wait for the next frame, so a call that
  // re-arms itself with no delay cannot spin the phase forever.
  const uint64_t lastOrderAtStart = nextOrder_;
  // Looks for the earliest due call afresh each round, since the last one may have cancelled or
  // added others. With start 1.0, interval 0.1 and now 1.25, one timer fires for 1.0, 1.1 and 1.2
  // in this pass.
  for (;;) {
    Call* best = nullptr;
    for (auto& c : calls_) {
      if (c->cancelled || c->order >= lastOrderAtStart || c->due > now + kEps) continue;
      if (!best || c->due < best->due || (c->due == best->due && c->order < best->order)) best = c.get();
    }
    if (!best) break;
    // The call is rescheduled or spent before fn runs, so IsInvoking no longer counts a one-shot
    // call from inside it, and a throwing call is not retried.
    if (best->interval > 0) {
      ++best->count;
      best->due = best->start + static_cast<double>(best->count) * best->interval;
    } else {
      best->cancelled = true;
    }
    // Copy: the call may cancel itself or add calls (which may move the vector).
    auto fn = best->fn;
    try {
      fn();
    } catch (const std::exception& e) {
      Log::Write(LogKind::Exception, best->name + ": " + e.what());
    }
  }
  // Erasing waits until the loop is over, which keeps best valid while fn runs; added calls may
  // move the vector but not the Call objects.
  calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](auto& c) { return c->cancelled; }), calls_.end());
}

// ---- Sequences --------------------------------------------------------------------

SequenceId Scheduler::Start(Behaviour* owner, Sequence seq, SequenceClock clock) {
  // Ids start at 1, so 0 names no sequence.
  if (!seq.Valid()) return 0;
  auto e = std::make_unique<SequenceEntry>();
  e->id = nextSeq_++;
  e->engine = &engine_;
  e->owner = owner;
  e->clock = clock;
  e->top = seq.Release();
  e->leaf = e->top;
  e->top.promise().entry = e.get();
  SequenceEntry* raw = e.get();
  SequenceId id = raw->id;
  // Listed before its first Resume, so the body can already be found by Stop. raw survives growth
  // of seqs_ because entries are held by pointer.
  seqs_.push_back(std::move(e));
  Resume(*raw);
  return id;
}

// Runs the sequence to its next wait or its end. While running is set, Stop and StopAll only raise
// the stopped flag, as destroying a coroutine that is executing is undefined; its frames are
// destroyed here once control is back.
void Scheduler::Resume(SequenceEntry& e) {
  e.running = true;
  e.wait = WaitKind::None;
  ++resumeDepth_;
  e.leaf.resume();
  --resumeDepth_;
  e.running = false;
  if (e.top.done()) e.finished = true;
  if ((e.finished || e.stopped) && e.top) {
    e.top.destroy();
    e.top = {};
  }
}

void Scheduler::Stop(SequenceId id) {
  for (auto& e : seqs_)
    if (e->id == id && !e->finished && !e->stopped) {
      e->stopped = true;
      if (!e->running && e->top) {
        e->top.destroy();
        e->top = {};
      }
    }
}

void Scheduler::StopAll(Behaviour* owner) {
  for (size_t i = 0; i < seqs_.size(); ++i) {
    auto& e = seqs_[i];
    if (e->owner == owner && !e->finished && !e->stopped) {
      e->stopped = true;
      if (!e->running && e->top) {
        // Destroying the frame may grow seqs_ and invalidate the reference e, so the handle is
        // copied out and e is not used afterwards.
        auto h = e->top;
        e->top = {};
        h.destroy();  // locals' destructors may start or stop other sequences
      }
    }
  }
}

bool Scheduler::IsRunning(SequenceId id) const {
  for (auto& e : seqs_)
    if (e->id == id) return !e->finished && !e->stopped;
  return false;
}

size_t Scheduler::RunningSequences() const {
  size_t n = 0;
  for (auto& e : seqs_)
    if (!e->finished && !e->stopped) ++n;
  return n;
}

double Scheduler::Now(const SequenceEntry& e) const {
  return e.clock == SequenceClock::Scaled ? engine_.time.time : engine_.time.unscaledTime;
}

bool Scheduler::Frozen(const SequenceEntry& e) const {
  return e.clock == SequenceClock::Scaled && engine_.time.timeScale == 0.0f;
}

void Scheduler::RunSequences() {
  const int64_t frame = engine_.time.frameCount;
  // The size is read again each round because a resumed sequence may start others. Those begun in
  // this frame are reached too, but their waitFrame holds them until the next one.
  for (size_t i = 0; i < seqs_.size(); ++i) {
    SequenceEntry* e = seqs_[i].get();
    if (e->finished || e->stopped || e->running || Frozen(*e)) continue;
    bool ready = false;
    switch (e->wait) {
      case WaitKind::Seconds:
        ready = frame > e->waitFrame && Now(*e) + kEps >= e->waitUntilTime;
        break;
      case WaitKind::Frame:
        ready = frame > e->waitFrame;
        break;
      case WaitKind::Until:
        if (frame > e->waitFrame) {
          try {
            ready = !e->condition || e->condition();
          } catch (...) {
            Log::Write(LogKind::Exception, "sequence condition threw");
            Stop(e->id);
          }
        }
        break;
      case WaitKind::FixedStep:
      case WaitKind::None:
        break;
    }
    // The condition may have stopped its own sequence, whose frames are then already destroyed.
    if (ready && !e->stopped) Resume(*e);
  }
  // Skipped while any Resume is on the stack, since it still uses its entry.
  if (resumeDepth_ == 0) Compact();
}

void Scheduler::AfterFixedStep() {
  const int64_t step = engine_.time.fixedStepCount;
  for (size_t i = 0; i < seqs_.size(); ++i) {
    SequenceEntry* e = seqs_[i].get();
    if (e->finished || e->stopped || e->running || Frozen(*e)) continue;
    // A wait begun during this pass records the current step count, so a loop on NextFixedStep
    // advances once per step.
    if (e->wait == WaitKind::FixedStep && step > e->waitFixedStep) Resume(*e);
  }
  if (resumeDepth_ == 0) Compact();
}

void Scheduler::Compact() {
  seqs_.erase(std::remove_if(seqs_.begin(), seqs_.end(),
                             [](auto& e) { return (e->finished || e->stopped) && !e->running && !e->top; }),
              seqs_.end());
}

// Calls and entries hold the owner as a raw pointer, so both kinds are ended here. A sequence that
// is executing at this moment is only flagged, and Resume destroys it at its next suspension.
void Scheduler::OnBehaviourDestroyed(Behaviour* owner) {
  CancelInvoke(owner);
  StopAll(owner);
}

}  // namespace eng
