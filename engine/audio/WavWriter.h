#pragma once
// Writes a WAV file of 32-bit float samples as they come (the headless mix capture).
// The header is written first and its sizes are patched on Close.
#include <cstdint>
#include <cstdio>
#include <string>

namespace eng {

class WavWriter {
 public:
  WavWriter() = default;
  ~WavWriter();
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;

  // False with `error` set when the file cannot be created.
  bool Open(const std::string& path, int sampleRate, int channels, std::string& error);
  // Appends `frames` interleaved frames. False once a write has failed.
  bool Write(const float* samples, int64_t frames);
  // Patches the sizes and closes; false if any write failed.
  bool Close();
  bool isOpen() const { return file_ != nullptr; }
  int64_t framesWritten() const { return frames_; }
  const std::string& path() const { return path_; }

 private:
  bool PatchSizes();
  std::FILE* file_ = nullptr;
  std::string path_;
  int channels_ = 2;
  int sampleRate_ = 48000;
  int64_t frames_ = 0;
  bool failed_ = false;
};

}  // namespace eng
