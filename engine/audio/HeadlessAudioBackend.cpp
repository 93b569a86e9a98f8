/*
 * Drives the mixer by hand: Advance cuts the requested frames into blocks, mixes each one and
 * passes it to the kept render, the tap and the capture file. A failed write is remembered in
 * captureFailed_ until StopCapture reports it.
 */
#include "engine/audio/HeadlessAudioBackend.h"

#include <algorithm>

#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"

namespace eng {

HeadlessAudioBackend::HeadlessAudioBackend(Mixer& mixer, int bufferFrames, bool keepRender, std::string name)
    : mixer_(mixer),
      bufferFrames_(std::max(1, bufferFrames)),
      keepRender_(keepRender),
      name_(std::move(name)),
      block_(static_cast<size_t>(2 * std::max(1, bufferFrames))) {}

HeadlessAudioBackend::~HeadlessAudioBackend() { StopCapture(); }

void HeadlessAudioBackend::Advance(int64_t frames) {
  while (frames > 0) {
    int n = static_cast<int>(std::min<int64_t>(frames, bufferFrames_));
    // Read before Mix, which moves the counter past this block.
    int64_t first = mixer_.framesMixed();
    mixer_.Mix(block_.data(), n, !unheard_ || keepRender_ || tap_ || capture_.isOpen());
    if (keepRender_) rendered_.insert(rendered_.end(), block_.begin(), block_.begin() + 2 * n);
    if (tap_) tap_(block_.data(), n, first);
    // captureFailed_ limits the log to one message per capture, however many blocks fail.
    if (capture_.isOpen() && !capture_.Write(block_.data(), n) && !captureFailed_) {
      captureFailed_ = true;
      Log::Error("audio capture: writing " + capture_.path() + " failed; the rest of the mix is not captured");
    }
    frames -= n;
  }
}

bool HeadlessAudioBackend::StartCapture(const std::string& path, int sampleRate, std::string& error) {
  StopCapture();
  captureFailed_ = false;
  return capture_.Open(path, sampleRate, 2, error);
}

bool HeadlessAudioBackend::StopCapture() {
  if (!capture_.isOpen()) return true;
  std::string path = capture_.path();
  // Close runs even after a failed write; the result is true only if both went well.
  bool ok = capture_.Close() && !captureFailed_;
  if (!ok && !captureFailed_) Log::Error("audio capture: finishing " + path + " failed");
  return ok;
}

}  // namespace eng
