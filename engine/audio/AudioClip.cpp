/*
 * Turns WAV bytes into float samples and converts them to the rate the caller wants. LoadWav reads
 * a file and hands its bytes to ParseWav, which walks the chunks, checks the format, converts the
 * samples and sends the clip through Resampled when the rates differ. New sample buffers pass
 * through the constructor, which makes the channel count, rate and length agree; the later index
 * arithmetic and divisions rely on that.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <numbers>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/OutsideText.h"

namespace eng {

AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)), channels_(channels), sampleRate_(sampleRate), samples_(std::move(samples)) {
  // The replacement values keep the divisions by channels_ here and by sampleRate_ in length()
  // away from zero.
  if ((channels_ != 1 && channels_ != 2) || sampleRate_ <= 0) {
    Log::Error("AudioClip " + name_ + ": " + std::to_string(channels_) + " channels at " + std::to_string(sampleRate_) +
               " Hz is not playable; the clip is empty");
    channels_ = 1;
    sampleRate_ = 48000;
    samples_.clear();
  }
  // Drops a trailing partial frame: 5 stereo samples become 4, which is 2 frames.
  samples_.resize(samples_.size() - samples_.size() % channels_);
  frames_ = static_cast<int64_t>(samples_.size()) / channels_;
}

AudioClipRef AudioClip::Make(std::string name, int channels, int sampleRate, std::vector<float> samples) {
  return std::make_shared<const AudioClip>(std::move(name), channels, sampleRate, std::move(samples));
}

// A mono clip ignores the channel; for stereo it goes straight into the index, so it must be 0 or
// 1.
float AudioClip::Sample(int64_t frame, int channel) const {
  if (frame < 0 || frame >= frames_) return 0;
  return samples_[static_cast<size_t>(frame * channels_ + (channels_ == 2 ? channel : 0))];
}

float AudioClip::Peak() const {
  float p = 0;
  for (float s : samples_) p = std::max(p, std::fabs(s));
  return p;
}

namespace {

uint32_t U16(const unsigned char* p) { return p[0] | (p[1] << 8); }
// The top byte is widened to unsigned before the shift, since a value of 128 or more shifted by 24
// would not fit a signed int.
uint32_t U32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }

double Sinc(double x) {
  // At zero the quotient would be 0/0; its limit is 1.
  if (std::fabs(x) < 1e-9) return 1;
  return std::sin(std::numbers::pi * x) / (std::numbers::pi * x);
}

// Windowed-sinc resampling of one channel of interleaved samples.
void ResampleChannel(const std::vector<float>& in, int channels, int ch, int64_t inFrames, double ratio,
                     std::vector<float>& out, int64_t outFrames) {
  const int half = 16;
  // Going from 96000 to 48000 gives ratio 2 and cutoff 0.5; when the rate rises the cutoff stays
  // 1.
  double cutoff = std::min(1.0, 1.0 / ratio);  // below the lower of the two Nyquist rates
  for (int64_t o = 0; o < outFrames; ++o) {
    double pos = o * ratio;
    int64_t centre = static_cast<int64_t>(std::floor(pos));
    double acc = 0, norm = 0;
    // Visits 32 input frames, 15 before centre and 16 after it, which covers the window around
    // pos.
    for (int64_t i = centre - half + 1; i <= centre + half; ++i) {
      double d = pos - static_cast<double>(i);
      double w = 0.5 * (1 + std::cos(std::numbers::pi * d / half));
      if (std::fabs(d) >= half) w = 0;
      double k = cutoff * Sinc(cutoff * d) * w;
      // Frames outside the clip count in norm but add nothing to acc, so the ends blend into
      // silence. Inside the clip, dividing by norm keeps a constant signal at its level.
      norm += k;
      if (i >= 0 && i < inFrames) acc += k * in[static_cast<size_t>(i * channels + ch)];
    }
    out[static_cast<size_t>(o * channels + ch)] = static_cast<float>(norm != 0 ? acc / norm : 0);
  }
}

}  // namespace

AudioClipRef AudioClip::Resampled(int targetRate) const {
  // This path still copies the samples into a new object, so the result never shares the pointer
  // of the original.
  if (targetRate == sampleRate_ || targetRate <= 0) return std::make_shared<const AudioClip>(*this);
  double ratio = static_cast<double>(sampleRate_) / targetRate;
  // For 44100 to 48000 the ratio is 0.91875, so 441 frames become 480.
  int64_t outFrames = static_cast<int64_t>(std::llround(frames_ / ratio));
  std::vector<float> out(static_cast<size_t>(outFrames * channels_));
  for (int ch = 0; ch < channels_; ++ch) ResampleChannel(samples_, channels_, ch, frames_, ratio, out, outFrames);
  return Make(name_, channels_, targetRate, std::move(out));
}

// The error text is written only on failure. The fail helper reads name by reference, so name may
// be moved from only after the last check.
AudioClipRef AudioClip::ParseWav(std::string_view bytes, std::string name, int targetRate, std::string& error) {
  auto fail = [&](const std::string& why) -> AudioClipRef {
    error = name + ": " + why;
    return nullptr;
  };
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
  size_t n = bytes.size();
  if (n < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0)
    return fail("not a WAV file (no RIFF/WAVE header)");
  bool haveFmt = false;
  uint32_t format = 0, channels = 0, rate = 0, bits = 0, blockAlign = 0;
  const unsigned char* data = nullptr;
  size_t dataBytes = 0;
  size_t pos = 12;
  // A whole 8-byte header must remain, which also keeps avail from wrapping below zero.
  while (pos + 8 <= n) {
    const unsigned char* chunk = b + pos;
    uint32_t size = U32(chunk + 4);
    size_t body = pos + 8;
    size_t avail = n - body;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (size < 16 || avail < 16) return fail("the format chunk is cut short");
      format = U16(b + body);
      channels = U16(b + body + 2);
      rate = U32(b + body + 4);
      blockAlign = U16(b + body + 12);
      bits = U16(b + body + 14);
      if (format == 0xFFFE) {  // WAVE_FORMAT_EXTENSIBLE: the real format is in the sub-format GUID
        if (size < 40 || avail < 40) return fail("the extensible format chunk is cut short");
        format = U16(b + body + 24);
      }
      haveFmt = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      data = b + body;
      dataBytes = std::min<size_t>(size, avail);  // a file cut short keeps what it has
      // The walk ends at the sample data, so a format chunk placed after it is not found and the
      // file is refused.
      break;
    }
    if (size > avail) return fail("chunk sizes run past the end of the file");
    // Chunks are padded to an even length: a body of 5 bytes moves pos on by 8 + 5 + 1.
    pos = body + size + (size & 1);
  }
  if (!haveFmt) return fail("no format chunk");
  if (!data) return fail("no data chunk");
  if (channels != 1 && channels != 2)
    return fail(std::to_string(channels) + " channels (only mono and stereo clips are played)");
  if (rate < 1000 || rate > 384000) return fail("implausible sample rate " + std::to_string(rate));
  bool isFloat = format == 3;
  if (format != 1 && format != 3) return fail("unsupported sample format " + std::to_string(format));
  if (isFloat ? (bits != 32 && bits != 64) : (bits != 8 && bits != 16 && bits != 24 && bits != 32))
    return fail(std::to_string(bits) + "-bit " + (isFloat ? "float" : "integer") + " samples are not supported");
  uint32_t bytesPer = bits / 8;
  // Guarantees tightly packed samples, which lets the loop below step by bytesPer alone.
  if (blockAlign != bytesPer * channels) return fail("block size does not match channels and bits");
  size_t count = dataBytes / bytesPer;
  count -= count % channels;
  std::vector<float> samples(count);
  for (size_t i = 0; i < count; ++i) {
    const unsigned char* p = data + i * bytesPer;
    float v = 0;
    if (isFloat && bits == 32) {
      uint32_t u = U32(p);
      std::memcpy(&v, &u, 4);
    } else if (isFloat) {
      uint64_t u = U32(p) | (static_cast<uint64_t>(U32(p + 4)) << 32);
      double d;
      std::memcpy(&d, &u, 8);
      v = static_cast<float>(d);
    } else if (bits == 8) {
      // 8-bit samples are unsigned around 128: 0 gives -1 and 128 gives 0.
      v = (static_cast<int>(p[0]) - 128) / 128.0f;
    } else if (bits == 16) {
      v = static_cast<int16_t>(U16(p)) / 32768.0f;
    } else if (bits == 24) {
      // The three bytes go into the top of the word so that the shift back down carries the sign:
      // FF FF FF becomes -1.
      int32_t s = static_cast<int32_t>((p[0] << 8) | (p[1] << 16) | (static_cast<uint32_t>(p[2]) << 24)) >> 8;
      v = s / 8388608.0f;
    } else {
      // Divides in double, because a float cannot hold every 32-bit integer exactly.
      v = static_cast<float>(static_cast<int32_t>(U32(p)) / 2147483648.0);
    }
    // Float files can carry NaN or infinity, which would spread through resampling into
    // neighbouring samples.
    if (!std::isfinite(v)) return fail("sample " + std::to_string(i) + " is not a number");
    samples[i] = v;
  }
  auto clip = Make(std::move(name), static_cast<int>(channels), static_cast<int>(rate), std::move(samples));
  if (targetRate > 0 && static_cast<int>(rate) != targetRate) clip = clip->Resampled(targetRate);
  return clip;
}

AudioClipRef AudioClip::LoadWav(const std::string& path, int targetRate, std::string& error) {
  std::string bytes;
  // A sound file of up to 64 MiB (over five minutes of 48 kHz float stereo).
  if (!ReadOutsideFile(path, "the sound file", &bytes, &error, 64u << 20)) return nullptr;
  // Without a slash the search gives npos, and adding 1 wraps to 0, so the whole path is the stem.
  std::string stem = path.substr(path.find_last_of('/') + 1);
  auto clip = ParseWav(bytes, stem, targetRate, error);
  // ParseWav starts its message with the stem; swapping that for the path names the full file.
  if (!clip) error = path + error.substr(stem.size());
  return clip;
}

}  // namespace eng
