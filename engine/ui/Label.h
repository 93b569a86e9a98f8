#pragma once
// Text on a canvas: UTF-8 (accented Spanish letters, ¿ and ¡ included), with the rich
// text subset of RichText, word wrap inside its rect's width, explicit line breaks, and
// alignment in its rect. Lines that do not fit the rect's height still draw (overflow);
// a single word wider than the rect is broken between letters.
// Layout() gives the lines and the place of every run in the label's own units (y up,
// origin at the rect's lower-left corner), through the renderer's text measurer.
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

namespace eng {

class TextMeasurer;

enum class TextAlign {
  TopLeft,
  TopCenter,
  TopRight,
  MiddleLeft,
  Center,
  MiddleRight,
  BottomLeft,
  BottomCenter,
  BottomRight
};

struct PlacedRun {
  TextRun run;
  Vec2 position;  // lower-left of the run's line box
  float width = 0;
  float lineHeight = 0;
};

// How a text is laid out: the label's settings without the label.
struct TextLayout {
  float fontSize = 28;
  bool bold = false;
  TextAlign alignment = TextAlign::TopLeft;
  bool richText = true;
  bool wordWrap = true;
  float lineSpacing = 1;
};

class Label : public Graphic {
 public:
  Label() { raycastTarget = false; }
  std::string text;
  float fontSize = 28;
  bool bold = false;
  TextAlign alignment = TextAlign::TopLeft;
  bool richText = true;
  bool wordWrap = true;
  float lineSpacing = 1;
  // Shrink the text (down to minFontSize) until it fits the rect; the runs laid out
  // carry the size they were fitted at.
  bool bestFit = false;
  float minFontSize = 10;

  std::vector<PlacedRun> Layout(TextMeasurer& measure) const;
  TextLayout layoutSettings() const { return {fontSize, bold, alignment, richText, wordWrap, lineSpacing}; }
  // Lays out any text in a box of `size` (positions from its lower-left corner).
  static std::vector<PlacedRun> LayoutText(std::string_view text, const TextLayout& how, Vec2 size,
                                           TextMeasurer& measure);
  // Lines and size of the laid-out text (for scroll views that grow with their text).
  float PreferredHeight(TextMeasurer& measure, float width) const;
};

}  // namespace eng
