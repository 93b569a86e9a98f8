// Clips from WAV files: every sample format the loader promises gives the right
// values, other rates are resampled, broken files are refused with a line naming the
// file and the fault, and the headless capture writes a WAV the loader reads back.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <numbers>

#include "tests/helpers/AudioFixture.h"
#include "tests/helpers/TempFolder.h"

using namespace eng;
using namespace eng::testing;

namespace {

// Appends the low `bytes` bytes of v, lowest first, the byte order WAV uses: Put(b, 3, 4) adds 03
// 00 00 00. Higher bits are dropped, so one helper serves 2- and 4-byte fields.
void Put(std::string& b, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

// A WAV file of `values` (already in the file's sample encoding, `bits` wide).
std::string Wav(int format, int channels, int rate, int bits, const std::vector<uint64_t>& values,
                bool extensible = false) {
  // The samples are encoded first because the headers written later need their byte count. Only
  // whole bytes are written, bits / 8 per value.
  std::string data;
  for (uint64_t v : values) {
    for (int i = 0; i < bits / 8; ++i) data.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
  }
  std::string fmt;
  Put(fmt, extensible ? 0xFFFE : format, 2);
  Put(fmt, channels, 2);
  Put(fmt, rate, 4);
  // Bytes per second, then bytes per frame: 48000 Hz stereo at 16 bits gives 192000 and 4.
  Put(fmt, rate * channels * bits / 8, 4);
  Put(fmt, channels * bits / 8, 2);
  Put(fmt, bits, 2);
  if (extensible) {
    // The extension holds 22 bytes: 2 for the valid bits, 4 for the speaker mask and 16 for the
    // GUID.
    Put(fmt, 22, 2);
    Put(fmt, bits, 2);
    Put(fmt, 3, 4);
    Put(fmt, format, 2);  // the sub-format GUID begins with the format tag
    // The explicit length keeps the zero bytes, at which a plain C string would end. With the two
    // tag bytes before it, this makes the 16 of the GUID.
    fmt += std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
  }
  std::string b = "RIFF";
  Put(b, static_cast<uint32_t>(4 + 8 + fmt.size() + 8 + data.size()), 4);
  b += "WAVE";
  b += "LIST";  // a chunk the loader must step over
  // The size leaves out the pad byte: a loader that moved on by 3 instead of 4 would miss the "fmt
  // " tag.
  Put(b, 3, 4);
  b += "abc";
  b.push_back(0);  // pad byte of the odd-sized chunk
  b += "fmt ";
  Put(b, static_cast<uint32_t>(fmt.size()), 4);
  b += fmt;
  b += "data";
  Put(b, static_cast<uint32_t>(data.size()), 4);
  b += data;
  return b;
}

// Copies the bit pattern rather than converting the value, so that Wav can write floats through
// its integer list.
uint64_t FloatBits(float f) {
  uint32_t u;
  std::memcpy(&u, &f, 4);
  return u;
}
uint64_t DoubleBits(double d) {
  uint64_t u;
  std::memcpy(&u, &d, 8);
  return u;
}

}  // namespace

TEST(AudioClip, ReadsEverySampleFormatItPromises) {
  struct Case {
    const char* name;
    std::string file;
    int channels;
    std::vector<float> samples;
  };
  // The files already have the requested 48000 Hz, and each expected value is a fraction over a
  // power of two that a float holds exactly, so plain equality works. 8-bit samples are unsigned
  // around 128: 255 gives 127 / 128. Wider integers are signed: 0xC000 is -16384, and over 32768
  // that is -0.5.
  const Case cases[] = {
      {"8-bit", Wav(1, 1, 48000, 8, {128, 255, 0}), 1, {0.0f, 127 / 128.0f, -1.0f}},
      {"16-bit stereo",
       Wav(1, 2, 48000, 16, {0x4000, 0xC000, 0x7fff, 0x8000}),
       2,
       {0.5f, -0.5f, 32767 / 32768.0f, -1.0f}},
      {"24-bit", Wav(1, 1, 48000, 24, {0x400000, 0xC00000}), 1, {0.5f, -0.5f}},
      {"32-bit integer", Wav(1, 1, 48000, 32, {0x40000000, 0xC0000000}), 1, {0.5f, -0.5f}},
      {"32-bit float", Wav(3, 1, 48000, 32, {FloatBits(0.25f), FloatBits(-0.75f)}), 1, {0.25f, -0.75f}},
      {"64-bit float", Wav(3, 2, 48000, 64, {DoubleBits(0.125), DoubleBits(-1.0)}), 2, {0.125f, -1.0f}},
      {"extensible 16-bit", Wav(1, 1, 48000, 16, {0x2000}, true), 1, {0.25f}},
  };
  for (const auto& c : cases) {
    std::string error;
    auto clip = AudioClip::ParseWav(c.file, c.name, 48000, error);
    ASSERT_TRUE(clip) << c.name << ": " << error;
    EXPECT_EQ(clip->channels(), c.channels) << c.name;
    EXPECT_EQ(clip->samples(), c.samples) << c.name;
  }
}

TEST(AudioClip, ResamplesOtherRatesToTheMixersRate) {
  std::vector<uint64_t> values;
  // One second holding 441 whole cycles. The cast to uint16_t keeps the two's complement bits of
  // negative samples.
  for (int i = 0; i < 44100; ++i)
    values.push_back(static_cast<uint16_t>(std::lround(16000 * std::sin(2 * std::numbers::pi * 441 * i / 44100.0))));
  std::string error;
  auto clip = AudioClip::ParseWav(Wav(1, 1, 44100, 16, values), "sine441", 48000, error);
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->sampleRate(), 48000);
  EXPECT_EQ(clip->frames(), 48000);
  double worst = 0;
  // The first and last 100 frames are left out, as a resampler lacks neighbouring samples at the
  // ends.
  for (int i = 100; i < 47900; ++i)
    worst = std::max(
        worst, std::fabs(clip->Sample(i, 0) - 16000 / 32768.0 * std::sin(2 * std::numbers::pi * 441 * i / 48000.0)));
  EXPECT_LT(worst, 2e-3);
}

TEST(AudioClip, RefusesBrokenFilesWithTheFileAndTheFault) {
  std::string good = Wav(1, 1, 48000, 16, {1, 2, 3, 4});
  std::string noData = good.substr(0, good.find("data"));
  std::string pastEnd = Wav(1, 1, 48000, 16, {1});
  // The LIST chunk now claims 65535 bytes, far more than the whole file holds.
  pastEnd.replace(pastEnd.find("LIST") + 4, 4, std::string("\xff\xff\x00\x00", 4));
  struct Case {
    const char* name;
    std::string file;
    const char* fault;
  };
  // The 12-bit case carries no samples, so its header alone must cause the refusal. 0x7fc00000 is
  // the bit pattern of a float NaN.
  const Case cases[] = {
      {"empty.wav", "", "not a WAV file"},
      {"text.wav", "this is not sound at all", "not a WAV file"},
      {"nodata.wav", noData, "no data chunk"},
      {"nofmt.wav", std::string("RIFF\x10\x00\x00\x00WAVEdata\x00\x00\x00\x00", 20), "no format chunk"},
      {"surround.wav", Wav(1, 6, 48000, 16, {0, 0, 0, 0, 0, 0}), "6 channels"},
      {"12bit.wav", Wav(1, 1, 48000, 12, {}), "12-bit integer"},
      {"adpcm.wav", Wav(2, 1, 48000, 16, {0}), "unsupported sample format 2"},
      {"pastend.wav", pastEnd, "chunk sizes run past the end"},
      {"nan.wav", Wav(3, 1, 48000, 32, {0x7fc00000}), "not a number"},
      {"rate.wav", Wav(1, 1, 7, 16, {0}), "implausible sample rate 7"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(AudioClip::ParseWav(c.file, c.name, 48000, error)) << c.name;
    // Searching backwards from position 0 can match only at the start, so the message must begin
    // with the file's name.
    EXPECT_EQ(error.rfind(std::string(c.name) + ": ", 0), 0u) << error;
    EXPECT_NE(error.find(c.fault), std::string::npos) << c.name << " said: " << error;
  }
  // A file cut short inside its data keeps the whole frames it has.
  std::string error;
  // Four 2-byte samples less 3 bytes leave 5 bytes: two whole frames, and half a sample that is
  // dropped.
  auto cut = AudioClip::ParseWav(good.substr(0, good.size() - 3), "cut.wav", 48000, error);
  ASSERT_TRUE(cut) << error;
  EXPECT_EQ(cut->frames(), 2);

  EXPECT_FALSE(AudioClip::LoadWav("/nonexistent/drum.wav", 48000, error));
  EXPECT_EQ(error, "/nonexistent/drum.wav: the sound file cannot be read");
}

TEST(AudioClip, HeadlessCaptureWritesAWavFileTheLoaderReadsBack) {
  TempFolder dir;
  std::string path = dir.path() + "/mix.wav";
  HeadlessAudio h;
  std::string error;
  // Capture starts before any sound plays, so the file and Rendered() cover the same frames.
  ASSERT_TRUE(h.audio->StartCapture(path, error)) << error;
  auto* s = h.NewSource();
  s->SetClip(RampClip(20000));
  s->Play();
  h.Run(20);
  ASSERT_TRUE(h.audio->StopCapture());
  auto clip = AudioClip::LoadWav(path, 48000, error);
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->channels(), 2);
  // Exact equality needs a capture that does not round: RampClip starts at 2^-20, which 16-bit
  // samples with steps of 2^-15 would lose.
  EXPECT_EQ(clip->samples(), h.audio->Rendered());

  EXPECT_FALSE(h.audio->StartCapture("/nonexistent/dir/mix.wav", error));
  EXPECT_NE(error.find("/nonexistent/dir/mix.wav"), std::string::npos) << error;
}
