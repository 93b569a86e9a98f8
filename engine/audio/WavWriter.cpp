#include "engine/audio/WavWriter.h"

#include <cerrno>
#include <cstring>
#include <vector>

namespace eng {

namespace {
void Put16(std::vector<unsigned char>& b, uint32_t v) {
  b.push_back(v & 0xff); b.push_back((v >> 8) & 0xff);
}
void Put32(std::vector<unsigned char>& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back((v >> (8 * i)) & 0xff);
}
void PutTag(std::vector<unsigned char>& b, const char* t) { b.insert(b.end(), t, t + 4); }

// RIFF header, fmt (IEEE float), fact and the data chunk header: 58 bytes.
std::vector<unsigned char> Header(int rate, int channels, int64_t frames) {
  uint32_t dataBytes = static_cast<uint32_t>(frames * channels * 4);
  std::vector<unsigned char> b;
  PutTag(b, "RIFF"); Put32(b, 50 + dataBytes); PutTag(b, "WAVE");
  PutTag(b, "fmt "); Put32(b, 18); Put16(b, 3); Put16(b, channels); Put32(b, rate);
  Put32(b, rate * channels * 4); Put16(b, channels * 4); Put16(b, 32); Put16(b, 0);
  PutTag(b, "fact"); Put32(b, 4); Put32(b, static_cast<uint32_t>(frames));
  PutTag(b, "data"); Put32(b, dataBytes);
  return b;
}
}  // namespace

WavWriter::~WavWriter() { Close(); }

bool WavWriter::Open(const std::string& path, int sampleRate, int channels, std::string& error) {
  Close();
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) {
    error = "cannot write the audio capture " + path + ": " + std::strerror(errno);
    return false;
  }
  path_ = path;
  channels_ = channels;
  frames_ = 0;
  failed_ = false;
  auto h = Header(sampleRate, channels, 0);
  sampleRate_ = sampleRate;
  if (std::fwrite(h.data(), 1, h.size(), file_) != h.size()) failed_ = true;
  return true;
}

bool WavWriter::Write(const float* samples, int64_t frames) {
  if (!file_ || failed_) return false;
  size_t n = static_cast<size_t>(frames * channels_);
  if (std::fwrite(samples, sizeof(float), n, file_) != n) {
    failed_ = true;
    return false;
  }
  frames_ += frames;
  return true;
}

bool WavWriter::PatchSizes() {
  auto h = Header(sampleRate_, channels_, frames_);
  if (std::fflush(file_) != 0) return false;
  if (std::fseek(file_, 0, SEEK_SET) != 0) return false;
  if (std::fwrite(h.data(), 1, h.size(), file_) != h.size()) return false;
  return std::fseek(file_, 0, SEEK_END) == 0;
}

bool WavWriter::Close() {
  if (!file_) return !failed_;
  bool ok = !failed_ && PatchSizes();
  if (std::fclose(file_) != 0) ok = false;
  file_ = nullptr;
  failed_ = !ok;
  return ok;
}

}  // namespace eng
