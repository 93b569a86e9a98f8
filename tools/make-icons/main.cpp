// make-icons: the game's icon at the desktop's sizes, from its pixel art.
// Usage: make-icons PICTURES.pix NAME OUT_DIR SIZE...
// Writes OUT_DIR/SIZExSIZE.png for each size: the picture scaled by the largest whole
// factor that fits (every picture pixel a sharp square, no smoothing), centred on a
// transparent square. The PNGs are written here without any image library: stored
// (uncompressed) deflate blocks, which every reader takes.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/PictureFile.h"

namespace {

// CRC-32 one bit at a time, lowest bit first. 0u - (c & 1u) is all ones when the low bit is set
// and zero otherwise, so the polynomial is applied without a branch. The final inversion is left
// to the caller.
uint32_t Crc(const uint8_t* p, size_t n, uint32_t c = 0xFFFFFFFFu) {
  for (size_t i = 0; i < n; ++i) {
    c ^= p[i];
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
  }
  return c;
}

// Highest byte first, as PNG wants its numbers. Pixels go through here too, so red must sit in the
// top byte: 0x11223344 comes out as 11 22 33 44.
void Be32(std::vector<uint8_t>& out, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}

// The length counts the data alone, while the checksum covers type and data, hence the joined
// body.
void Chunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& data) {
  Be32(png, static_cast<uint32_t>(data.size()));
  std::vector<uint8_t> body(type, type + 4);
  body.insert(body.end(), data.begin(), data.end());
  png.insert(png.end(), body.begin(), body.end());
  Be32(png, Crc(body.data(), body.size()) ^ 0xFFFFFFFFu);
}

// RGBA rows, top first, as a PNG file.
std::vector<uint8_t> Png(int w, int h, const std::vector<uint32_t>& rgba) {
  std::vector<uint8_t> raw;
  for (int y = 0; y < h; ++y) {
    raw.push_back(0);  // no filter
    for (int x = 0; x < w; ++x) Be32(raw, rgba[static_cast<size_t>(y * w + x)]);
  }
  std::vector<uint8_t> z = {0x78, 0x01};
  // Adler-32 of the unpacked rows, which closes the zlib stream after the last block with b in the
  // high half.
  uint32_t a = 1, b = 0;
  for (uint8_t v : raw) {
    a = (a + v) % 65521;
    b = (b + a) % 65521;
  }
  // A stored block's length has 16 bits, so longer data is split. A 256-pixel icon has 256 * 1025
  // = 262400 bytes: four full blocks and one of 260.
  for (size_t at = 0; at < raw.size() || at == 0;) {
    size_t n = std::min<size_t>(65535, raw.size() - at);
    // The lowest bit marks the last block; the zero bits above it mean "stored". The length and
    // its complement follow, low byte first, unlike the rest of the PNG.
    z.push_back(at + n == raw.size() ? 1 : 0);
    z.push_back(static_cast<uint8_t>(n));
    z.push_back(static_cast<uint8_t>(n >> 8));
    z.push_back(static_cast<uint8_t>(~n));
    z.push_back(static_cast<uint8_t>(~n >> 8));
    z.insert(z.end(), raw.begin() + static_cast<long>(at), raw.begin() + static_cast<long>(at + n));
    at += n;
    if (n == 0) break;
  }
  Be32(z, (b << 16) | a);
  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> ihdr;
  Be32(ihdr, static_cast<uint32_t>(w));
  Be32(ihdr, static_cast<uint32_t>(h));
  ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA
  Chunk(png, "IHDR", ihdr);
  Chunk(png, "IDAT", z);
  Chunk(png, "IEND", {});
  return png;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: make-icons PICTURES.pix NAME OUT_DIR SIZE...\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::vector<eng::Picture> pictures;
  std::string error;
  if (!in || !eng::PictureFile::Parse(text.str(), argv[1], &pictures, &error)) {
    std::fprintf(stderr, "make-icons: %s\n", error.empty() ? "cannot read the pictures" : error.c_str());
    return 1;
  }
  // Points into pictures, which must stay unchanged while it is used. If a name occurs twice, the
  // last one wins.
  const eng::Picture* pic = nullptr;
  for (const eng::Picture& p : pictures)
    if (p.name == argv[2]) pic = &p;
  if (!pic) {
    std::fprintf(stderr, "make-icons: %s has no picture %s\n", argv[1], argv[2]);
    return 1;
  }
  for (int i = 4; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    // Whole division rounds down: a 16x12 picture at size 40 gets k = 2, is drawn 32x24 and leaves
    // margins of 4 and 8. A zero factor means it does not fit.
    const int k = size / std::max(pic->width, pic->height);
    if (size < 1 || k < 1) {
      std::fprintf(stderr, "make-icons: %s is smaller than the picture\n", argv[i]);
      return 1;
    }
    const int ox = (size - pic->width * k) / 2, oy = (size - pic->height * k) / 2;
    std::vector<uint32_t> img(static_cast<size_t>(size * size), 0);
    // Walks the enlarged pixels and divides by k to find each source pixel, so no target pixel is
    // missed.
    for (int y = 0; y < pic->height * k; ++y)
      for (int x = 0; x < pic->width * k; ++x)
        img[static_cast<size_t>((oy + y) * size + ox + x)] = pic->rgba[static_cast<size_t>(y / k * pic->width + x / k)];
    // The name uses the size as typed, and the directory must already exist.
    const std::string path = std::string(argv[3]) + "/" + argv[i] + "x" + argv[i] + ".png";
    std::vector<uint8_t> png = Png(size, size, img);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    if (!out) {
      std::fprintf(stderr, "make-icons: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
