#pragma once
// Writes an animated GIF a frame at a time while a run goes on, so a long capture never
// sits whole in memory: only the picture the viewer shows now is kept, to send each new
// frame as the rectangle that changed, with the unchanged pixels in it transparent.
//
// Every frame carries its own palette, made from the colours of the pixels it sends.
// The game's pixel art has few colours, so a frame almost always fits the 255 entries
// exactly (the 256th is the transparent one) and is shown as drawn, pixel for pixel;
// a frame with more colours (a fade over the whole room, say) is reduced by median cut
// to the nearest of 255, without dithering, and counted in `reducedFrames()`.
// The animation loops forever. Delays are in hundredths of a second, as GIF keeps them.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/render/PixelImage.h"

namespace eng {

class GifWriter {
 public:
  GifWriter() = default;
  ~GifWriter();
  GifWriter(const GifWriter&) = delete;
  GifWriter& operator=(const GifWriter&) = delete;

  // Creates the file for frames of width × height (1 to 65535 each). False with a
  // message when the file cannot be made or the size does not fit a GIF.
  bool Open(const std::string& path, int width, int height, std::string* error);
  // Appends a frame of the opened size, shown for `delayCs` hundredths of a second
  // (0 .. 65535). False with a message on a wrong size or a failed write.
  bool AddFrame(const PixelImage& frame, int delayCs, std::string* error);
  // Ends the file. False with a message when it could not be written whole.
  bool Close(std::string* error);

  bool open() const { return file_ != nullptr; }
  int frames() const { return frames_; }
  int reducedFrames() const { return reduced_; }
  int64_t bytesWritten() const { return bytes_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  void Put(const void* data, size_t n);
  void PutByte(uint8_t b) { Put(&b, 1); }
  void PutWord(int v);
  void WriteImageData(const std::vector<uint8_t>& indices, int minCodeSize);

  std::FILE* file_ = nullptr;
  std::string path_;
  bool failed_ = false;
  int width_ = 0, height_ = 0;
  int frames_ = 0, reduced_ = 0;
  int64_t bytes_ = 0;
  std::vector<uint32_t> shown_;  // what a viewer shows after the frames so far, 0xBBGGRR
};

}  // namespace eng
