#pragma once
// Delayed calls, repeating timers and timed sequences, all on the game clock.
//
// Delayed calls (Behaviour::Invoke) carry a name so they can be cancelled by name:
//  - Invoke(name, delay, fn) calls fn once, in the timer phase of the first frame at
//    which `delay` seconds of scaled game time have passed (a delay of 0 fires in this
//    frame's timer phase, or the next frame's if that phase has already run).
//  - InvokeRepeating(name, first, interval, fn): first call after `first` seconds
//    (0 = "at once": in this frame's timer phase), then every `interval` seconds. The
//    interval is read once, at the call. Due times are start + first + k·interval
//    computed in double precision, so there is no drift over any length of run.
//    When one frame is longer than the interval, every call that fell due inside it is
//    made in that frame, in order: no call is ever lost (frames are bounded by
//    Time::maximumDeltaTime). Otherwise there is at most one call per frame.
//  - Time scale 0 freezes every delayed call and timer; they go on when time does.
//  - CancelInvoke(name) cancels that name only; CancelInvoke() every call of the
//    Behaviour. Destroying the Behaviour cancels its calls. Deactivating its object
//    does not: a delayed call still fires on an inactive object.
//  - Calls due in the same frame fire in order of due time, ties in order of creation.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Sequence.h"

namespace eng {

class Engine;
class Behaviour;

class Scheduler {
 public:
  explicit Scheduler(Engine& engine) : engine_(engine) {}
  ~Scheduler();

  // Delayed calls
  void Invoke(Behaviour* owner, std::string name, double delay, std::function<void()> fn);
  void InvokeRepeating(Behaviour* owner, std::string name, double first, double interval, std::function<void()> fn);
  void CancelInvoke(Behaviour* owner, std::string_view name);
  void CancelInvoke(Behaviour* owner);
  bool IsInvoking(const Behaviour* owner, std::string_view name) const;
  size_t PendingCalls() const { return calls_.size(); }

  // Sequences
  SequenceId Start(Behaviour* owner, Sequence seq, SequenceClock clock);
  void Stop(SequenceId id);
  void StopAll(Behaviour* owner);
  bool IsRunning(SequenceId id) const;
  size_t RunningSequences() const;

  // Frame phases, called by the engine.
  void RunTimers();       // timer phase
  void RunSequences();    // sequence phase
  void AfterFixedStep();  // resumes NextFixedStep waits
  void OnBehaviourDestroyed(Behaviour* owner);

 private:
  struct Call {
    uint64_t order;
    Behaviour* owner;
    std::string name;
    double due;
    double interval;  // 0 = once
    double start;
    int64_t count = 0;
    std::function<void()> fn;
    bool cancelled = false;
  };
  void Resume(SequenceEntry& e);
  bool Frozen(const SequenceEntry& e) const;
  double Now(const SequenceEntry& e) const;
  void Compact();

  Engine& engine_;
  std::vector<std::unique_ptr<Call>> calls_;
  std::vector<std::unique_ptr<SequenceEntry>> seqs_;
  uint64_t nextOrder_ = 1;
  SequenceId nextSeq_ = 1;
  int resumeDepth_ = 0;
  friend struct Sequence::promise_type;
};

}  // namespace eng
