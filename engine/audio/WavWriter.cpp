/*
 * Streams float samples to a WAV file whose length is not known in advance. Open writes a header
 * for zero frames, Write appends and counts, and Close rewrites the header with the final count.
 * One failed write marks the whole file as failed, and later writes are refused.
 */
#include "engine/audio/WavWriter.h"

#include <cerrno>
#include <cstring>

namespace eng {

namespace {

// RIFF header, fmt (IEEE float), fact and the data chunk header.
constexpr size_t kHeaderBytes = 58;

// Collects the header bytes with the low byte first, whatever the byte order of the machine. The
// calls in Header must add up to exactly kHeaderBytes.
class HeaderBytes {
 public:
  void Tag(const char* t) {
    for (int i = 0; i < 4; ++i) b_[n_++] = static_cast<unsigned char>(t[i]);
  }
  void U16(uint32_t v) {
    b_[n_++] = v & 0xff;
    b_[n_++] = (v >> 8) & 0xff;
  }
  void U32(uint32_t v) {
    for (int i = 0; i < 4; ++i) b_[n_++] = (v >> (8 * i)) & 0xff;
  }
  const unsigned char* data() const { return b_; }

 private:
  unsigned char b_[kHeaderBytes] = {};
  size_t n_ = 0;
};

HeaderBytes Header(int rate, int channels, int64_t frames) {
  uint32_t dataBytes = static_cast<uint32_t>(frames * channels * 4);
  HeaderBytes b;
  b.Tag("RIFF");
  // The RIFF size leaves out its own 8-byte tag and size field: 58 - 8 = 50, plus the data. For
  // 100 stereo frames that is 50 + 800 = 850.
  b.U32(50 + dataBytes);
  b.Tag("WAVE");
  b.Tag("fmt ");
  b.U32(18);
  b.U16(3);
  b.U16(channels);
  b.U32(rate);
  b.U32(rate * channels * 4);
  b.U16(channels * 4);
  b.U16(32);
  b.U16(0);
  b.Tag("fact");
  b.U32(4);
  b.U32(static_cast<uint32_t>(frames));
  b.Tag("data");
  b.U32(dataBytes);
  return b;
}

}  // namespace

// The result is dropped here, so a caller who needs to know of a failure must call Close first.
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
  if (std::fwrite(h.data(), 1, kHeaderBytes, file_) != kHeaderBytes) failed_ = true;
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

// The header has the same size for any frame count, so it can be written over the first one
// without touching the samples.
bool WavWriter::PatchSizes() {
  auto h = Header(sampleRate_, channels_, frames_);
  if (std::fflush(file_) != 0) return false;
  if (std::fseek(file_, 0, SEEK_SET) != 0) return false;
  if (std::fwrite(h.data(), 1, kHeaderBytes, file_) != kHeaderBytes) return false;
  return std::fseek(file_, 0, SEEK_END) == 0;
}

bool WavWriter::Close() {
  if (!file_) return !failed_;
  bool ok = !failed_ && PatchSizes();
  // Closing can flush buffered data, so its failure counts too. The outcome is kept in failed_,
  // and a second Close returns the same answer.
  if (std::fclose(file_) != 0) ok = false;
  file_ = nullptr;
  failed_ = !ok;
  return ok;
}

}  // namespace eng
