#pragma once
// The screen the game draws on: its size in pixels (the drawable size, so on a
// high-density display it counts real pixels, not window points) and its density in dots
// per inch (160 is a density of 1). The renderer keeps it current; a resize changes it
// between frames, never inside one. Headless tests set it directly.
namespace eng {

struct Screen {
  int width = 540;
  int height = 960;
  float dpi = 160;
  bool fullScreen = false;
  float aspect() const { return height > 0 ? static_cast<float>(width) / height : 1.0f; }
};

}  // namespace eng
