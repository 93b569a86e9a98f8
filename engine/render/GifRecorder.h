#pragma once
// The game's animated capture: frames of a run, read from the renderer as they are
// drawn, go into an animated GIF (GifWriter) while the run goes on. The capture spans
// `frames` frames of the run from frame `first` (frames count from 1 as a screenshot's
// do: frame 1 is the picture after the first frame) and keeps one frame in `step`, so
// 30 frames a second of pixel art can become a lighter 15 or 10. Each kept frame is
// shown for the real length of the frames it stands for (its own and the skipped ones
// after it), rounded to GIF's hundredths so that the whole capture keeps its length.
// A long capture logs its progress at every tenth; the end logs the file's size.
#include <cstdint>
#include <string>

#include "engine/render/GifWriter.h"
#include "engine/render/PixelImage.h"

namespace eng {

class Renderer;

struct GifCaptureOptions {
  std::string path;
  int64_t frames = 0;  // frames of the run the capture spans
  int64_t first = 1;   // the first of them
  int step = 1;        // keep one in `step`
  int64_t last() const { return first + frames - 1; }
  int64_t kept() const { return step > 0 ? (frames + step - 1) / step : 0; }
};

class GifRecorder {
 public:
  explicit GifRecorder(GifCaptureOptions options);
  // After frame `frame` (from 1) of length `dt` seconds is drawn. Reads the renderer's
  // pixels when the frame is kept. False once the capture failed (logged).
  bool Frame(int64_t frame, double dt, Renderer& renderer);
  // True once the capture's last frame has been seen (the run may stop then).
  bool done() const { return done_; }
  // Writes the frame still held and closes the file; a run that ended before the
  // capture's last frame keeps what it has, and the log says so. False on a failure.
  bool Finish();
  const GifCaptureOptions& options() const { return options_; }

 private:
  bool Fail(const std::string& why);
  bool WritePending();

  GifCaptureOptions options_;
  GifWriter gif_;
  PixelImage pending_, fitted_;
  bool hasPending_ = false;
  double pendingSeconds_ = 0;
  double elapsed_ = 0;     // seconds of the frames written
  int64_t writtenCs_ = 0;  // hundredths given to them
  int64_t seen_ = 0;       // frames of the span seen
  int nextTenth_ = 1;
  bool done_ = false, failed_ = false, finished_ = false, warnedSize_ = false;
};

}  // namespace eng
