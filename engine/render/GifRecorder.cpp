/*
 * Feeds chosen frames of a run to a GifWriter, one kept frame late. A kept frame waits in pending_
 * while Frame adds up the time it stays on screen; WritePending sends it on when the next kept
 * frame arrives or Finish is called. The first kept frame opens the file and sets its size. A
 * failure is logged once and ends the capture for good: Frame and Finish return false from then
 * on.
 */
#include "engine/render/GifRecorder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

namespace eng {

namespace {

// Kilobytes round up, so a single byte shows as 1 KB rather than 0.
std::string Size(int64_t bytes) {
  char text[32];
  if (bytes >= 1024 * 1024)
    std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / (1024.0 * 1024.0));
  else
    std::snprintf(text, sizeof text, "%lld KB", static_cast<long long>((bytes + 1023) / 1024));
  return text;
}

// `from` placed at the top left of a black picture of w × h (cut where it is larger).
void Fit(const PixelImage& from, int w, int h, PixelImage* out) {
  out->Resize(w, h);
  for (size_t i = 3; i < out->rgba.size(); i += 4) out->rgba[i] = 255;
  const int cw = std::min(w, from.width), ch = std::min(h, from.height);
  // Row by row, because the two pictures may differ in width and so in row length.
  for (int y = 0; y < ch; ++y)
    std::memcpy(out->rgba.data() + static_cast<size_t>(y) * w * 4, from.Pixel(0, y), static_cast<size_t>(cw) * 4);
}

}  // namespace

GifRecorder::GifRecorder(GifCaptureOptions options) : options_(std::move(options)) {
  // A step of at least 1 keeps the modulo in Frame from dividing by zero.
  options_.step = std::max(1, options_.step);
  options_.first = std::max<int64_t>(1, options_.first);
  options_.frames = std::max<int64_t>(1, options_.frames);
}

bool GifRecorder::Fail(const std::string& why) {
  if (!failed_) Log::Error("Recording " + options_.path + " failed: " + why);
  failed_ = true;
  done_ = true;
  return false;
}

bool GifRecorder::Frame(int64_t frame, double dt, Renderer& renderer) {
  if (failed_) return false;
  if (done_ || frame < options_.first) return true;
  ++seen_;
  // With first 10 and step 3, frames 10, 13 and 16 are kept.
  const bool kept = (frame - options_.first) % options_.step == 0;
  if (kept) {
    // The held frame must go out before ReadPixels overwrites it; its time on screen is complete
    // now.
    if (hasPending_ && !WritePending()) return false;
    if (!renderer.ReadPixels(&pending_)) return Fail("the frame's pixels could not be read");
    if (!gif_.open()) {
      std::string error;
      if (!gif_.Open(options_.path, pending_.width, pending_.height, &error)) return Fail(error);
      Log::Info("Recording " + options_.path + ": " + std::to_string(options_.frames) + " frames from frame " +
                std::to_string(options_.first) +
                (options_.step > 1 ? ", one in " + std::to_string(options_.step) : std::string()) + ", " +
                std::to_string(pending_.width) + " x " + std::to_string(pending_.height));
    }
    hasPending_ = true;
    pendingSeconds_ = 0;
  }
  // Skipped frames add their time too, so the held picture covers them.
  pendingSeconds_ += std::max(0.0, dt);
  // Progress of a long capture (over three seconds of play), at every tenth.
  if (options_.frames >= 90 && seen_ * 10 >= options_.frames * nextTenth_ && nextTenth_ < 10) {
    Log::Info("Recording " + options_.path + ": " + std::to_string(nextTenth_ * 10) + "% (" + std::to_string(seen_) +
              " of " + std::to_string(options_.frames) + " frames, " + Size(gif_.bytesWritten()) + ")");
    while (nextTenth_ < 10 && seen_ * 10 >= options_.frames * nextTenth_) ++nextTenth_;
  }
  if (frame >= options_.last()) done_ = true;
  return true;
}

bool GifRecorder::WritePending() {
  elapsed_ += pendingSeconds_;
  // Rounding the running total, not each frame, keeps errors from piling up: at 30 frames a second
  // the totals 3, 7, 10 give delays of 3, 4, 3, where rounding each alone would give 9 in place of
  // 10.
  const int64_t total = std::llround(elapsed_ * 100);
  // What is cut off above 65535 carries over to the next frame, because writtenCs_ counts only the
  // delay given.
  const int delay = static_cast<int>(std::clamp<int64_t>(total - writtenCs_, 0, 65535));
  writtenCs_ += delay;
  const PixelImage* frame = &pending_;
  if (pending_.width != gif_.width() || pending_.height != gif_.height()) {
    if (!warnedSize_)
      Log::Warning("Recording " + options_.path + ": the window changed size; its frames are cut to the first " +
                   std::to_string(gif_.width()) + " x " + std::to_string(gif_.height()));
    warnedSize_ = true;
    Fit(pending_, gif_.width(), gif_.height(), &fitted_);
    frame = &fitted_;
  }
  std::string error;
  hasPending_ = false;
  if (!gif_.AddFrame(*frame, delay, &error)) return Fail(error);
  return true;
}

bool GifRecorder::Finish() {
  if (finished_) return !failed_;
  finished_ = true;
  if (failed_) return false;
  if (hasPending_ && !WritePending()) return false;
  // The first kept frame opens the file, so here none was ever kept.
  if (!gif_.open()) return Fail("the run ended before frame " + std::to_string(options_.first));
  const int frames = gif_.frames(), reduced = gif_.reducedFrames();
  std::string error;
  if (!gif_.Close(&error)) return Fail(error);
  std::string note;
  if (seen_ < options_.frames)
    note = "; the run ended after " + std::to_string(seen_) + " of its " + std::to_string(options_.frames) + " frames";
  if (reduced > 0) note += "; " + std::to_string(reduced) + " with more than 255 colours reduced to 255";
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.2f s", static_cast<double>(writtenCs_) / 100.0);
  Log::Info("GIF written: " + options_.path + ", " + std::to_string(frames) + " frames of " +
            std::to_string(gif_.width()) + " x " + std::to_string(gif_.height()) + ", " + seconds + ", " +
            Size(gif_.bytesWritten()) + note);
  return true;
}

}  // namespace eng
