#pragma once
// A bitmap font drawn as pictures of the asset store: one picture per character, named
// by a prefix and the character's code point in four (or more) lower-case hex digits
// ("fuente_0041" for "A"). Every glyph has the same height in pixels (the cell: room for
// accents above the capitals and for descenders below the baseline); its width is its
// advance less the one pixel of spacing the font adds after every glyph.
//
// PixelFontText measures text with it for label layout: a font size of s units makes
// one font pixel s / pixelsPerSize units (10: the capitals of a 12-pixel cell are 0.7 s
// high, a line 1.2 s, a 5-pixel letter advances 0.6 s), so labels laid out for the
// system font keep about their size. Characters the font lacks are measured (and drawn)
// with the fallback text of the backend, and each is named once in the log.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/TextMeasurer.h"

namespace eng {

class Assets;
struct Sprite;

class PixelFont {
 public:
  struct Glyph {
    const Sprite* sprite = nullptr;
    int width = 0;  // pixels, without the spacing
  };
  // The glyphs "<prefix><hex>" of the store for every code point below U+2100 it has;
  // nullptr when it has none.
  static std::shared_ptr<const PixelFont> FromAssets(const Assets& assets, const std::string& prefix);

  const Glyph* Find(char32_t c) const;
  int cellHeight() const { return cellHeight_; }
  size_t glyphCount() const { return glyphs_.size(); }
  // Units of layout per font pixel at font size `size`.
  static float PixelSize(float size) { return size / kPixelsPerSize; }
  static constexpr float kPixelsPerSize = 10;
  static constexpr int kSpacing = 1;

 private:
  std::unordered_map<char32_t, Glyph> glyphs_;
  int cellHeight_ = 12;
};

// The next code point of `s` from `*i` (which it advances); a byte that does not start
// valid UTF-8 is taken as itself (Latin-1), so nothing is lost.
char32_t NextCodePoint(std::string_view s, size_t* i);

// Text layout with the pixel font, and the fallback for what it lacks.
class PixelFontText : public TextMeasurer {
 public:
  PixelFontText(std::shared_ptr<const PixelFont> font, TextMeasurer* fallback)
      : font_(std::move(font)), fallback_(fallback) {}

  float Width(std::string_view utf8, float size, bool bold) override;
  float LineHeight(float size) override;

  const PixelFont& font() const { return *font_; }
  // Screen pixels per layout unit of the label being drawn; while set (above 0), a font
  // pixel measures a whole number of screen pixels (the nearest, at least one), so the
  // layout made for drawing matches the crisp glyphs exactly.
  float screenScale = 0;
  // Layout units per font pixel at `size`, after that rounding.
  float Unit(float size) const;
  TextMeasurer* fallback() const { return fallback_; }
  // Advance of one glyph in layout units (bold adds one font pixel).
  float Advance(const PixelFont::Glyph& g, float size, bool bold) const;
  // Writes the log line for a character the font lacks, once per character.
  void NoteMissing(char32_t c);

 private:
  std::shared_ptr<const PixelFont> font_;
  TextMeasurer* fallback_;
  std::unordered_set<char32_t> missingNoted_;
};

}  // namespace eng
