// The animated capture's encoder and recorder, read back by a small GIF decoder of the
// test's own: frames come back pixel for pixel (unchanged rectangles, a frame that changes
// nothing, a frame long enough to fill LZW's 4096 codes several times), a frame of too
// many colours comes back close, and the recorder's kept frames and delays follow the
// frames they stand for.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/GifRecorder.h"
#include "engine/render/GifWriter.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMeasurer.h"
#include "tests/helpers/TempFolder.h"

namespace {

using eng::PixelImage;

// What a viewer shows after each frame, and each frame's delay.
struct Decoded {
  int width = 0, height = 0;
  // Whole canvases, not the rectangles stored in the file, so they compare directly with the
  // pictures given to the writer.
  std::vector<PixelImage> frames;
  // In hundredths of a second, the unit GIF stores.
  std::vector<int> delays;
  bool loops = false;
  // Empty only when decoding reached the trailer byte; frames decoded before a failure are kept.
  std::string error;
};

// Walks the file block by block with p as the read position. Extension blocks set the delay and
// transparent index for the image that follows; each image is unpacked, painted over the canvas
// left by the one before, and the canvas is then copied into the result.
Decoded Decode(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), {});
  Decoded d;
  size_t p = 0;
  auto need = [&](size_t n) { return p + n <= b.size(); };
  // Reads 16 bits, low byte first, and moves p past them.
  auto word = [&] {
    int v = b[p] | (b[p + 1] << 8);
    p += 2;
    return v;
  };
  // The 13 bytes are the 6 of the signature and the 7 of the screen description. The comma
  // expression stores the error and then returns d.
  if (!need(13) || std::string(b.begin(), b.begin() + 6) != "GIF89a") return d.error = "no GIF89a header", d;
  p = 6;
  d.width = word();
  d.height = word();
  if (b[p] & 0x80) return d.error = "unexpected global palette", d;
  // Skips the flags, the background index and the pixel aspect.
  p += 3;
  PixelImage canvas;
  canvas.Resize(d.width, d.height);
  int delay = 0, transparent = -1;
  while (need(1)) {
    const uint8_t block = b[p++];
    if (block == 0x3b) return d;
    if (block == 0x21) {
      const uint8_t label = b[p++];
      // Here p is at the block's size byte, so the flags are at p + 1, the delay at p + 2 and p +
      // 3, and the transparent index at p + 4. It stays there because the skipping loop below
      // starts from a size byte.
      if (label == 0xf9) {
        transparent = (b[p + 1] & 1) ? b[p + 4] : -1;
        delay = b[p + 2] | (b[p + 3] << 8);
      }
      if (label == 0xff && b[p] == 11 && std::string(b.begin() + p + 1, b.begin() + p + 12) == "NETSCAPE2.0")
        d.loops = true;
      while (need(1) && b[p] != 0) p += b[p] + 1;
      ++p;
      continue;
    }
    if (block != 0x2c) return d.error = "unknown block", d;
    // The declarators are evaluated from left to right, so the four reads follow the file's order.
    const int x0 = word(), y0 = word(), w = word(), h = word();
    const uint8_t flags = b[p++];
    if (!(flags & 0x80)) return d.error = "a frame without its palette", d;
    // The low three bits hold the exponent less one: 7 means 256 colours, 0 means 2.
    const int entries = 1 << ((flags & 7) + 1);
    const size_t table = p;
    p += static_cast<size_t>(entries) * 3;
    const int minCode = b[p++];
    std::vector<uint8_t> data;
    while (need(1) && b[p] != 0) {
      // Codes may straddle the data blocks, so the pieces are joined before any bit is read.
      data.insert(data.end(), b.begin() + p + 1, b.begin() + p + 1 + b[p]);
      p += b[p] + 1;
    }
    ++p;
    // LZW, as every reader does it.
    const int clear = 1 << minCode, end = clear + 1;
    // With minCode 8, clear is 256 and end is 257, codes start 9 bits wide and the first new entry
    // is 258.
    int size = minCode + 1, next = clear + 2, prev = -1;
    std::vector<std::vector<uint8_t>> dict;
    auto reset = [&] {
      dict.assign(4096, {});
      for (int i = 0; i < clear; ++i) dict[i] = {static_cast<uint8_t>(i)};
      size = minCode + 1;
      next = clear + 2;
      // No previous code: the first one after a clear adds no entry, as there is nothing to
      // extend.
      prev = -1;
    };
    reset();
    std::vector<uint8_t> out;
    size_t bit = 0;
    // Stops when fewer bits are left than one code needs.
    while (bit + size <= data.size() * 8) {
      int code = 0;
      // Codes are packed from the lowest bit up.
      for (int i = 0; i < size; ++i, ++bit) code |= ((data[bit / 8] >> (bit % 8)) & 1) << i;
      if (code == clear) {
        reset();
        continue;
      }
      if (code == end) break;
      std::vector<uint8_t> entry;
      if (code < next && !dict[code].empty()) {
        entry = dict[code];
      } else if (code == next && prev >= 0) {
        // The code names the entry about to be added. It can only be the previous string plus its
        // own first pixel: after {5}, such a code means {5, 5}.
        entry = dict[prev];
        entry.push_back(dict[prev][0]);
      } else {
        return d.error = "bad LZW code " + std::to_string(code), d;
      }
      out.insert(out.end(), entry.begin(), entry.end());
      // A full dictionary stays as it is, with 12-bit codes, until the next clear.
      if (prev >= 0 && next < 4096) {
        dict[next] = dict[prev];
        dict[next].push_back(entry[0]);
        ++next;
        // The width grows once the next free entry no longer fits: from 9 bits to 10 when next
        // reaches 512.
        if (next == (1 << size) && size < 12) ++size;
      }
      prev = code;
    }
    if (out.size() != static_cast<size_t>(w) * h) return d.error = "the frame's pixel count is wrong", d;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const int i = out[static_cast<size_t>(y) * w + x];
        // A transparent pixel keeps what the canvas already shows, which is how an unchanged spot
        // can be stored.
        if (i == transparent) continue;
        uint8_t* px = canvas.rgba.data() + (static_cast<size_t>(y0 + y) * d.width + x0 + x) * 4;
        for (int c = 0; c < 3; ++c) px[c] = b[table + static_cast<size_t>(i) * 3 + c];
      }
    d.frames.push_back(canvas);
    d.delays.push_back(delay);
  }
  d.error = "the file ends before its trailer";
  return d;
}

// Colours have red in the low byte: 0xc9a227 is red 0x27, green 0xa2, blue 0xc9. As colour is a
// plain function pointer, the lambdas passed in cannot capture anything.
PixelImage Picture(int w, int h, uint32_t (*colour)(int x, int y)) {
  PixelImage img;
  img.Resize(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint32_t c = colour(x, y);
      uint8_t* p = img.rgba.data() + (static_cast<size_t>(y) * w + x) * 4;
      p[0] = c & 0xff, p[1] = (c >> 8) & 0xff, p[2] = (c >> 16) & 0xff, p[3] = 255;
    }
  return img;
}

// Alpha is left out of the comparison. Sizes are compared first, which keeps the loop inside both
// buffers.
bool SameRgb(const PixelImage& a, const PixelImage& b) {
  if (a.width != b.width || a.height != b.height) return false;
  for (size_t i = 0; i < a.rgba.size(); i += 4)
    if (a.rgba[i] != b.rgba[i] || a.rgba[i + 1] != b.rgba[i + 1] || a.rgba[i + 2] != b.rgba[i + 2]) return false;
  return true;
}

TEST(GifWriter, FramesOfFewColoursComeBackPixelForPixel) {
  TempFolder dir;
  // A tiled floor; a sprite moved on it; the same again; 250 colours of noise over
  // most of the picture (its LZW codes fill the dictionary several times); a stripe.
  std::vector<PixelImage> frames = {
      Picture(97, 61, [](int x, int y) { return ((x / 8 + y / 8) % 2) ? 0xc9a227u : 0x24160eu; }),
      Picture(97, 61,
              [](int x, int y) {
                if (x >= 40 && x < 52 && y >= 20 && y < 33) return 0x7a4226u;
                return ((x / 8 + y / 8) % 2) ? 0xc9a227u : 0x24160eu;
              }),
      {},
      Picture(97, 61,
              [](int x, int y) {
                uint32_t n = static_cast<uint32_t>(x * 7919 + y * 104729) * 2654435761u;
                // The hash's top byte picks one of 250 multiples of 0x010203, few enough for one
                // palette, so this frame too must come back exactly.
                return (n >> 24) % 250 * 0x010203u;
              }),
      Picture(97, 61, [](int x, int) { return x == 96 ? 0xffffffu : 0u; }),
  };
  // The repeated picture must still give a frame of its own, or the counts and delays checked
  // below would not match.
  frames[2] = frames[1];
  const std::vector<int> delays = {3, 4, 3, 100, 0};
  eng::GifWriter gif;
  std::string error;
  ASSERT_TRUE(gif.Open(dir / "a.gif", 97, 61, &error)) << error;
  for (size_t i = 0; i < frames.size(); ++i) ASSERT_TRUE(gif.AddFrame(frames[i], delays[i], &error)) << error;
  ASSERT_TRUE(gif.Close(&error)) << error;
  EXPECT_EQ(gif.reducedFrames(), 0);

  Decoded d = Decode(dir / "a.gif");
  ASSERT_EQ(d.error, "");
  EXPECT_EQ(d.width, 97);
  EXPECT_EQ(d.height, 61);
  EXPECT_TRUE(d.loops);
  ASSERT_EQ(d.frames.size(), frames.size());
  EXPECT_EQ(d.delays, delays);
  for (size_t i = 0; i < frames.size(); ++i) EXPECT_TRUE(SameRgb(d.frames[i], frames[i])) << "frame " << i;
}

TEST(GifWriter, AFrameOfTooManyColoursComesBackCloseAndIsCounted) {
  TempFolder dir;
  // Red is x * 4 and green y * 4 with a constant blue, so all 64 * 64 = 4096 pixels differ in
  // colour.
  PixelImage gradient =
      Picture(64, 64, [](int x, int y) { return static_cast<uint32_t>(x * 4) | (y * 4) << 8 | 0x400000u; });
  eng::GifWriter gif;
  std::string error;
  ASSERT_TRUE(gif.Open(dir / "b.gif", 64, 64, &error)) << error;
  ASSERT_TRUE(gif.AddFrame(gradient, 5, &error));
  ASSERT_TRUE(gif.Close(&error));
  EXPECT_EQ(gif.reducedFrames(), 1);
  Decoded d = Decode(dir / "b.gif");
  ASSERT_EQ(d.error, "");
  ASSERT_EQ(d.frames.size(), 1u);
  int worst = 0;
  // Finds the largest error of a single channel, so one badly matched pixel is enough to fail.
  for (size_t i = 0; i < gradient.rgba.size(); i += 4)
    for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(d.frames[0].rgba[i + c] - gradient.rgba[i + c]));
  EXPECT_LE(worst, 12) << "4096 colours in 255 entries stay near what was drawn";
}

TEST(GifWriter, RefusesWhatAGifCannotHold) {
  TempFolder dir;
  eng::GifWriter gif;
  std::string error;
  EXPECT_FALSE(gif.Open(dir / "c.gif", 0, 10, &error));
  EXPECT_NE(error.find("1 to 65535"), std::string::npos) << error;
  EXPECT_FALSE(gif.Open(dir / "no/such/folder/c.gif", 10, 10, &error));
  EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
  // The same writer opens properly after two refusals: a failed Open does not spoil it.
  ASSERT_TRUE(gif.Open(dir / "c.gif", 10, 10, &error));
  EXPECT_FALSE(gif.AddFrame(Picture(11, 10, [](int, int) { return 0u; }), 3, &error));
  EXPECT_NE(error.find("a frame of 11 x 10 for a GIF of 10 x 10"), std::string::npos) << error;
}

// A renderer whose frames are numbered pictures: frame n shows a bar n pixels long.
class CountingRenderer : public eng::Renderer {
 public:
  // The test sets this to the current frame number before handing the renderer to the recorder.
  int drawn = 0;
  int width = 20;
  void Draw(eng::Engine&) override {}
  bool SaveScreenshot(const std::string&) override { return false; }
  eng::TextMeasurer& text() override { return measurer_; }
  bool ReadPixels(PixelImage* out) override {
    // Counts the reads, so the test can tell that skipped frames cost none.
    ++reads;
    int n = drawn;
    *out = Picture(width, 4, [](int, int) { return 0u; });
    // The bar is drawn in red along the top row and cut at the picture's width, so its length
    // tells which frame was read.
    for (int x = 0; x < std::min(n, width); ++x) out->rgba[static_cast<size_t>(x) * 4] = 255;
    return true;
  }
  int reads = 0;

 private:
  eng::FixedWidthMeasurer measurer_;
};

TEST(GifRecorder, KeepsOneFrameInStepShownForTheFramesItStandsFor) {
  struct Case {
    int64_t frames, first;
    int step;
    double dt;
    std::vector<int> shows;  // the frame each GIF frame shows
    std::vector<int> delays;
  };
  // Delays round the running total, not each frame. At 30 a second the ends fall at 3.33, 6.67 and
  // 10 hundredths, rounded to 3, 7 and 10, hence 3, 4, 3. With 10 frames in steps of 3, the last
  // kept frame stands for itself alone and gets 3, not 10.
  const Case cases[] = {
      {6, 1, 1, 1.0 / 30, {1, 2, 3, 4, 5, 6}, {3, 4, 3, 3, 4, 3}},
      {10, 1, 3, 1.0 / 30, {1, 4, 7, 10}, {10, 10, 10, 3}},
      {4, 5, 2, 1.0 / 60, {5, 7}, {3, 4}},
      {5, 3, 1, 0.25, {3, 4, 5, 6, 7}, {25, 25, 25, 25, 25}},
  };
  for (const Case& c : cases) {
    TempFolder dir;
    CountingRenderer renderer;
    eng::GifRecorder gif({dir / "r.gif", c.frames, c.first, c.step});
    // The recorder is called from frame 1 even when its first is later, and must ignore the early
    // ones. The limit of 100 ends the loop should done() never turn true.
    for (int frame = 1; !gif.done() && frame < 100; ++frame) {
      renderer.drawn = frame;
      ASSERT_TRUE(gif.Frame(frame, c.dt, renderer));
    }
    ASSERT_TRUE(gif.Finish());
    EXPECT_EQ(renderer.reads, static_cast<int>(c.shows.size())) << "only kept frames are read";
    Decoded d = Decode(dir / "r.gif");
    ASSERT_EQ(d.error, "");
    EXPECT_EQ(d.delays, c.delays) << "step " << c.step;
    ASSERT_EQ(d.frames.size(), c.shows.size());
    for (size_t i = 0; i < c.shows.size(); ++i) {
      int bar = 0;
      while (bar < d.width && d.frames[i].rgba[static_cast<size_t>(bar) * 4] == 255) ++bar;
      EXPECT_EQ(bar, c.shows[i]) << "GIF frame " << i;
    }
  }
}

TEST(GifRecorder, LogsTheProgressOfALongCaptureAndWhatARunCutShortKept) {
  TempFolder dir;
  CountingRenderer renderer;
  eng::LogCapture log;
  eng::GifRecorder gif({dir / "long.gif", 300, 1, 1});
  // Only 200 of the 300 frames arrive. A progress line falls every 30 frames, the last at 180, and
  // 200 frames at 30 a second last 6.67 s.
  for (int frame = 1; frame <= 200; ++frame) ASSERT_TRUE(gif.Frame(frame, 1.0 / 30, renderer));
  ASSERT_TRUE(gif.Finish());
  std::vector<std::string> lines;
  for (const auto& l : log.Lines()) lines.push_back(l.text);
  ASSERT_EQ(lines.size(), 8u) << "start, 10% .. 60%, end";
  EXPECT_NE(lines[1].find("10% (30 of 300 frames"), std::string::npos) << lines[1];
  EXPECT_NE(lines[6].find("60% (180 of 300 frames"), std::string::npos) << lines[6];
  EXPECT_NE(lines[7].find("GIF written: " + (dir / "long.gif") + ", 200 frames of 20 x 4, 6.67 s"), std::string::npos)
      << lines[7];
  EXPECT_NE(lines[7].find("the run ended after 200 of its 300 frames"), std::string::npos) << lines[7];
  // Finish completes the file even when the run stops early.
  EXPECT_EQ(Decode(dir / "long.gif").frames.size(), 200u);

  // A window that grows mid-capture: its frames are cut to the first size, said once.
  eng::GifRecorder grown({dir / "grown.gif", 3, 1, 1});
  for (int frame = 1; frame <= 3; ++frame) {
    // The widths are 21, 22 and 23, so the first frame read fixes the GIF at 21.
    renderer.width = 20 + frame;
    ASSERT_TRUE(grown.Frame(frame, 1.0 / 30, renderer));
  }
  ASSERT_TRUE(grown.Finish());
  Decoded d = Decode(dir / "grown.gif");
  EXPECT_EQ(d.frames.size(), 3u);
  EXPECT_EQ(d.width, 21);
}

}  // namespace
