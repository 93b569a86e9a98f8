#pragma once
// A value that start-up can have made ahead, on a helper thread, while the main thread
// does other work (opening the window, making the renderer). `Start` sets the helper
// going; `Take` hands the value over, waiting for the helper if it is not done, or
// making it on the calling thread when nobody started it (or no thread could be made).
// Either way the value is the same: only a maker that is a pure function of its own
// inputs (no shared state, no clock, no global random source) belongs here.
// The value is taken once; a Start after the Take does nothing. Start no helper before
// something that forks a process without exec'ing at once (SDL's video start may): the
// child could hang on a lock a helper held.
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <system_error>
#include <utility>

#include "engine/core/StartupTimes.h"

namespace eng {

template <class T>
class Prepared {
 public:
  // `what` names the work in the start-up breakdown.
  Prepared(std::string what, std::function<T()> make) : what_(std::move(what)), make_(std::move(make)) {}
  // Waits for a helper still at work: it reads `make_`.
  ~Prepared() {
    if (future_.valid()) future_.wait();
  }
  Prepared(const Prepared&) = delete;
  Prepared& operator=(const Prepared&) = delete;

  void Start() {
    std::lock_guard lock(mu_);
    if (started_ || taken_) return;
    started_ = true;
    try {
      future_ = std::async(std::launch::async, [this] {
        const double began = StartupTimes::Now();
        T value = make_();
        StartupTimes::Span(what_, began);
        return value;
      });
    } catch (const std::system_error&) {
      // No thread to be had: Take makes it.
    }
  }

  T Take() {
    std::lock_guard lock(mu_);
    taken_ = true;
    if (future_.valid()) return future_.get();
    return make_();
  }

  bool started() const {
    std::lock_guard lock(mu_);
    return started_;
  }

 private:
  mutable std::mutex mu_;
  std::string what_;
  std::function<T()> make_;
  std::future<T> future_;
  bool started_ = false;
  bool taken_ = false;
};

}  // namespace eng
