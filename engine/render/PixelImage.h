#pragma once
// A picture in memory as the renderers read it back: RGBA bytes (red first), rows from
// the top of the screen down, no padding between rows.
#include <cstdint>
#include <vector>

namespace eng {

struct PixelImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4 bytes

  void Resize(int w, int h) {
    width = w;
    height = h;
    rgba.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
  }
  const uint8_t* Pixel(int x, int y) const { return rgba.data() + (static_cast<size_t>(y) * width + x) * 4; }
};

}  // namespace eng
