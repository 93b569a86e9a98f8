#pragma once
// Measures text for the layout of labels, so layout (wrapping, alignment) is the same
// code in every backend. Sizes are in the caller's units (the canvas's): `size` is the
// font size, the height of one line before line spacing is lineHeight(size).
// The SDL backend measures the real font; FixedWidthMeasurer, for tests, gives every
// character (code point) a width of 0.5 × size (0.55 × size in bold) and lines of
// 1.2 × size, so layout tests know the answer.
#include <string_view>

namespace eng {

class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  virtual float Width(std::string_view utf8, float size, bool bold) = 0;
  virtual float LineHeight(float size) = 0;
};

class FixedWidthMeasurer : public TextMeasurer {
 public:
  float Width(std::string_view utf8, float size, bool bold) override;
  float LineHeight(float size) override { return 1.2f * size; }
};

}  // namespace eng
