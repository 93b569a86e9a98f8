#pragma once
// Where the mix goes: a sound device that pulls buffers on its own thread, or the
// headless backend that mixes on the main thread when the engine's clock advances.
// The audio service talks to the mixer through commands and to its backend only here.
#include <cstdint>
#include <string>

namespace eng {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // "sdl:<driver>", "headless" or "silent".
  virtual std::string name() const = 0;
  // True when the mixer runs on the backend's own thread (a device).
  virtual bool threaded() const = 0;
  // Keeps the device's thread out of the mixer while held (no-op without a thread).
  virtual void Lock() {}
  virtual void Unlock() {}
  // The device's thread starts no buffer once `frames` frames are mixed: it waits in its
  // callback until the limit moves on; a negative limit lets it run (no-op without a thread).
  virtual void LimitMixing(int64_t /*frames*/) {}
  // Mixes `frames` frames now (headless and silent only).
  virtual void Advance(int64_t /*frames*/) {}
  // The frames mixed when the device took its last buffer and the wall time (seconds of
  // the steady clock) it did; false without a device thread.
  virtual bool LastBuffer(int64_t& /*frames*/, double& /*at*/) const { return false; }
  // At the end of a run: starts closing the device on a helper thread, which waits for
  // the device's last buffer (the longest part of closing), while the caller tears down
  // the rest. From then on Lock waits for the close, after which the device reads the
  // mixer no more. The backend's destructor finishes it. No-op without a device thread.
  virtual void BeginClose() {}
};

}  // namespace eng
