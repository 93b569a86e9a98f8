#include "engine/render/GifWriter.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <unordered_map>

namespace eng {

namespace {

constexpr int kMaxCodes = 4096;  // GIF's codes are at most 12 bits

uint32_t Rgb(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16); }
int Channel(uint32_t c, int i) { return (c >> (8 * i)) & 0xff; }

// Colours to palette indices: an open-addressed table, big enough for a palette's
// worth of colours (and cleared cheaply between frames).
class ColourIndex {
 public:
  ColourIndex() { Clear(); }
  void Clear() { keys_.fill(kEmpty); }
  // The slot of `c`: its index when present, or where it would go.
  int* Find(uint32_t c, bool* present) {
    size_t h = (c * 2654435761u) & (kSize - 1);
    while (keys_[h] != kEmpty && keys_[h] != c) h = (h + 1) & (kSize - 1);
    *present = keys_[h] == c;
    keys_[h] = c;
    return &values_[h];
  }

 private:
  static constexpr size_t kSize = 1024;
  static constexpr uint32_t kEmpty = 0xffffffffu;  // no colour has its top byte set
  std::array<uint32_t, kSize> keys_;
  std::array<int, kSize> values_{};
};

// Reduces many colours (with their pixel counts) to at most `target` by median cut:
// the box with the widest channel is split at its weighted median until there are
// enough boxes; each box gives its weighted mean.
std::vector<uint32_t> MedianCut(std::vector<std::pair<uint32_t, uint32_t>> colours, size_t target) {
  struct Box {
    size_t begin, end;
    int channel, range;
  };
  auto measure = [&](Box& b) {
    int lo[3] = {255, 255, 255}, hi[3] = {0, 0, 0};
    for (size_t i = b.begin; i < b.end; ++i)
      for (int c = 0; c < 3; ++c) {
        lo[c] = std::min(lo[c], Channel(colours[i].first, c));
        hi[c] = std::max(hi[c], Channel(colours[i].first, c));
      }
    b.channel = 0;
    b.range = -1;
    for (int c = 0; c < 3; ++c)
      if (hi[c] - lo[c] > b.range) {
        b.range = hi[c] - lo[c];
        b.channel = c;
      }
  };
  std::vector<Box> boxes{{0, colours.size(), 0, 0}};
  measure(boxes[0]);
  while (boxes.size() < target) {
    auto widest = std::max_element(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) {
      return (a.end - a.begin > 1 ? a.range : -1) < (b.end - b.begin > 1 ? b.range : -1);
    });
    if (widest->end - widest->begin < 2 || widest->range <= 0) break;
    Box box = *widest;
    const int ch = box.channel;
    std::sort(colours.begin() + static_cast<long>(box.begin), colours.begin() + static_cast<long>(box.end),
              [ch](const auto& a, const auto& b) { return Channel(a.first, ch) < Channel(b.first, ch); });
    uint64_t total = 0;
    for (size_t i = box.begin; i < box.end; ++i) total += colours[i].second;
    uint64_t run = 0;
    size_t cut = box.begin + 1;
    for (size_t i = box.begin; i < box.end - 1; ++i) {
      run += colours[i].second;
      cut = i + 1;
      if (run * 2 >= total) break;
    }
    Box a{box.begin, cut, 0, 0}, b{cut, box.end, 0, 0};
    measure(a);
    measure(b);
    *widest = a;
    boxes.push_back(b);
  }
  std::vector<uint32_t> palette;
  for (const Box& b : boxes) {
    uint64_t sum[3] = {0, 0, 0}, n = 0;
    for (size_t i = b.begin; i < b.end; ++i) {
      for (int c = 0; c < 3; ++c) sum[c] += static_cast<uint64_t>(Channel(colours[i].first, c)) * colours[i].second;
      n += colours[i].second;
    }
    uint32_t colour = 0;
    for (int c = 0; c < 3; ++c) colour |= static_cast<uint32_t>((sum[c] + n / 2) / std::max<uint64_t>(n, 1)) << (8 * c);
    palette.push_back(colour);
  }
  return palette;
}

int Nearest(const std::vector<uint32_t>& palette, uint32_t c) {
  int best = 0;
  int bestDistance = 1 << 30;
  for (size_t i = 0; i < palette.size(); ++i) {
    int d = 0;
    for (int k = 0; k < 3; ++k) {
      int e = Channel(palette[i], k) - Channel(c, k);
      d += e * e;
    }
    if (d < bestDistance) {
      bestDistance = d;
      best = static_cast<int>(i);
    }
  }
  return best;
}

// Packs codes of growing width into GIF's sub-blocks of at most 255 bytes.
class BitPacker {
 public:
  explicit BitPacker(std::vector<uint8_t>* out) : out_(out) {}
  void Code(int code, int bits) {
    acc_ |= static_cast<uint32_t>(code) << nbits_;
    nbits_ += bits;
    while (nbits_ >= 8) {
      Byte(static_cast<uint8_t>(acc_ & 0xff));
      acc_ >>= 8;
      nbits_ -= 8;
    }
  }
  void Finish() {
    if (nbits_ > 0) Byte(static_cast<uint8_t>(acc_ & 0xff));
    acc_ = 0;
    nbits_ = 0;
    if (!block_.empty()) Flush();
    out_->push_back(0);  // block terminator
  }

 private:
  void Byte(uint8_t b) {
    block_.push_back(b);
    if (block_.size() == 255) Flush();
  }
  void Flush() {
    out_->push_back(static_cast<uint8_t>(block_.size()));
    out_->insert(out_->end(), block_.begin(), block_.end());
    block_.clear();
  }
  std::vector<uint8_t>* out_;
  std::vector<uint8_t> block_;
  uint32_t acc_ = 0;
  int nbits_ = 0;
};

// GIF's LZW: the dictionary maps (prefix code, next index) to a code; it is cleared
// and begun again when all 4096 codes are taken.
class LzwDictionary {
 public:
  void Clear() { keys_.assign(kSize, kEmpty); }
  int* Find(uint32_t key, bool* present) {
    size_t h = (key * 2654435761u) & (kSize - 1);
    while (keys_[h] != kEmpty && keys_[h] != key) h = (h + 1) & (kSize - 1);
    *present = keys_[h] == key;
    keys_[h] = key;
    return &codes_[h];
  }

 private:
  static constexpr size_t kSize = 8192;
  static constexpr uint32_t kEmpty = 0xffffffffu;
  std::vector<uint32_t> keys_ = std::vector<uint32_t>(kSize, kEmpty);
  std::vector<int> codes_ = std::vector<int>(kSize, 0);
};

}  // namespace

GifWriter::~GifWriter() {
  if (file_) std::fclose(file_);
}

void GifWriter::Put(const void* data, size_t n) {
  if (!file_ || failed_) return;
  if (std::fwrite(data, 1, n, file_) != n) failed_ = true;
  bytes_ += static_cast<int64_t>(n);
}

void GifWriter::PutWord(int v) {
  uint8_t b[2] = {static_cast<uint8_t>(v & 0xff), static_cast<uint8_t>((v >> 8) & 0xff)};
  Put(b, 2);
}

bool GifWriter::Open(const std::string& path, int width, int height, std::string* error) {
  if (file_) {
    *error = "the GIF " + path_ + " is already open";
    return false;
  }
  if (width < 1 || height < 1 || width > 65535 || height > 65535) {
    *error = "a GIF holds pictures of 1 to 65535 pixels a side, not " + std::to_string(width) + " x " +
             std::to_string(height);
    return false;
  }
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) {
    *error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  path_ = path;
  failed_ = false;
  width_ = width;
  height_ = height;
  frames_ = reduced_ = 0;
  bytes_ = 0;
  shown_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  Put("GIF89a", 6);
  PutWord(width);
  PutWord(height);
  PutByte(0);  // no global palette: every frame has its own
  PutByte(0);  // background index
  PutByte(0);  // square pixels
  // Loop forever (the application extension every viewer reads).
  const uint8_t loop[] = {0x21, 0xff, 0x0b, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0', 0x03, 0x01, 0, 0, 0};
  Put(loop, sizeof loop);
  return !failed_ || (*error = "cannot write " + path, false);
}

bool GifWriter::AddFrame(const PixelImage& frame, int delayCs, std::string* error) {
  if (!file_) {
    *error = "no GIF is open";
    return false;
  }
  if (frame.width != width_ || frame.height != height_ ||
      frame.rgba.size() != static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4) {
    *error = "a frame of " + std::to_string(frame.width) + " x " + std::to_string(frame.height) + " for a GIF of " +
             std::to_string(width_) + " x " + std::to_string(height_);
    return false;
  }
  delayCs = std::clamp(delayCs, 0, 65535);
  const bool first = frames_ == 0;

  // The rectangle that changed since the picture shown now (all of it for the first).
  int x0 = 0, y0 = 0, x1 = width_ - 1, y1 = height_ - 1;
  if (!first) {
    x0 = width_;
    y0 = height_;
    x1 = y1 = -1;
    for (int y = 0; y < height_; ++y) {
      const uint32_t* shownRow = &shown_[static_cast<size_t>(y) * width_];
      for (int x = 0; x < width_; ++x) {
        if (Rgb(frame.Pixel(x, y)) == shownRow[x]) continue;
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = y;
      }
    }
    if (x1 < 0) x0 = y0 = x1 = y1 = 0;  // nothing changed: one transparent pixel
  }
  const int w = x1 - x0 + 1, h = y1 - y0 + 1;

  // The palette: index 0 is transparent on every frame after the first.
  const int reserved = first ? 0 : 1;
  const size_t room = 256 - static_cast<size_t>(reserved);
  std::vector<uint32_t> palette;
  ColourIndex index;
  bool exact = true;
  for (int y = y0; y <= y1 && exact; ++y)
    for (int x = x0; x <= x1; ++x) {
      uint32_t c = Rgb(frame.Pixel(x, y));
      if (!first && c == shown_[static_cast<size_t>(y) * width_ + x]) continue;
      bool present = false;
      int* slot = index.Find(c, &present);
      if (present) continue;
      if (palette.size() == room) {
        exact = false;
        break;
      }
      *slot = static_cast<int>(palette.size()) + reserved;
      palette.push_back(c);
    }
  std::unordered_map<uint32_t, int> reducedIndex;
  if (!exact) {
    std::unordered_map<uint32_t, uint32_t> counts;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        uint32_t c = Rgb(frame.Pixel(x, y));
        if (!first && c == shown_[static_cast<size_t>(y) * width_ + x]) continue;
        ++counts[c];
      }
    palette = MedianCut({counts.begin(), counts.end()}, room);
    for (const auto& entry : counts) reducedIndex[entry.first] = Nearest(palette, entry.first) + reserved;
    ++reduced_;
  }

  // The frame's indices, and the picture the viewer shows after it.
  std::vector<uint8_t> indices(static_cast<size_t>(w) * static_cast<size_t>(h));
  bool anyTransparent = false;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      uint32_t c = Rgb(frame.Pixel(x, y));
      uint32_t& shown = shown_[static_cast<size_t>(y) * width_ + x];
      uint8_t i = 0;
      if (!first && c == shown) {
        anyTransparent = true;
      } else {
        if (exact) {
          bool present = false;
          i = static_cast<uint8_t>(*index.Find(c, &present));
        } else {
          i = static_cast<uint8_t>(reducedIndex[c]);
        }
        shown = palette[static_cast<size_t>(i - reserved)];
      }
      indices[static_cast<size_t>(y - y0) * w + (x - x0)] = i;
    }

  int bits = 1;
  while ((1u << bits) < palette.size() + static_cast<size_t>(reserved)) ++bits;
  const int tableSize = 1 << bits;

  // Graphic control: leave the frame in place (the next one is drawn over it), the delay
  // and the transparent index.
  const uint8_t gce[] = {0x21,
                         0xf9,
                         0x04,
                         static_cast<uint8_t>((1 << 2) | (anyTransparent ? 1 : 0)),
                         static_cast<uint8_t>(delayCs & 0xff),
                         static_cast<uint8_t>(delayCs >> 8),
                         0,
                         0};
  Put(gce, sizeof gce);
  PutByte(0x2c);
  PutWord(x0);
  PutWord(y0);
  PutWord(w);
  PutWord(h);
  PutByte(static_cast<uint8_t>(0x80 | (bits - 1)));  // a local palette of 2^bits entries
  std::vector<uint8_t> table(static_cast<size_t>(tableSize) * 3, 0);
  for (size_t i = 0; i < palette.size(); ++i)
    for (int c = 0; c < 3; ++c) table[(i + reserved) * 3 + c] = static_cast<uint8_t>(Channel(palette[i], c));
  Put(table.data(), table.size());
  WriteImageData(indices, std::max(2, bits));
  ++frames_;
  if (failed_) {
    *error = "cannot write " + path_ + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

void GifWriter::WriteImageData(const std::vector<uint8_t>& indices, int minCodeSize) {
  std::vector<uint8_t> out;
  out.reserve(indices.size() / 4 + 64);
  out.push_back(static_cast<uint8_t>(minCodeSize));
  BitPacker bits(&out);
  const int clear = 1 << minCodeSize, end = clear + 1;
  int codeSize = minCodeSize + 1, next = clear + 2;
  LzwDictionary dict;
  bits.Code(clear, codeSize);
  int prefix = indices.empty() ? 0 : indices[0];
  for (size_t i = 1; i < indices.size(); ++i) {
    const uint8_t k = indices[i];
    const uint32_t key = (static_cast<uint32_t>(prefix) << 8) | k;
    bool present = false;
    int* slot = dict.Find(key, &present);
    if (present) {
      prefix = *slot;
      continue;
    }
    bits.Code(prefix, codeSize);
    if (next < kMaxCodes) {
      *slot = next++;
      // The reader widens its codes one entry later than the writer adds them.
      if (next > (1 << codeSize) && codeSize < 12) ++codeSize;
    } else {
      bits.Code(clear, codeSize);
      dict.Clear();
      codeSize = minCodeSize + 1;
      next = clear + 2;
    }
    prefix = k;
  }
  bits.Code(prefix, codeSize);
  // The reader adds an entry for that last code too, and may widen before the end code.
  if (next == (1 << codeSize) && codeSize < 12) ++codeSize;
  bits.Code(end, codeSize);
  bits.Finish();
  Put(out.data(), out.size());
}

bool GifWriter::Close(std::string* error) {
  if (!file_) return true;
  PutByte(0x3b);
  const bool flushed = std::fflush(file_) == 0;
  const bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  if (failed_ || !flushed || !closed) {
    *error = "cannot write " + path_ + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace eng
