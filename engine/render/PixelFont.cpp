/*
 * Loads a picture font from the asset store and measures text with it. Text is decoded one code
 * point at a time: a character with a glyph counts by its pixel width, any other goes to the
 * fallback measurer and is logged once. Unit gives the size of a font pixel for both measuring and
 * drawing, so the two agree while screenScale is the same.
 */
#include "engine/render/PixelFont.h"

#include <cmath>
#include <cstdio>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"

namespace eng {

std::shared_ptr<const PixelFont> PixelFont::FromAssets(const Assets& assets, const std::string& prefix) {
  auto font = std::make_shared<PixelFont>();
  char hex[16];
  for (char32_t c = 0x20; c < 0x2100; ++c) {
    std::snprintf(hex, sizeof hex, "%04x", static_cast<unsigned>(c));
    // Most code points have no glyph: ask quietly (GetSprite warns about a missing picture).
    if (!assets.HasSprite(prefix + hex)) continue;
    const Sprite* s = assets.GetSprite(prefix + hex);
    font->glyphs_[c] = {s, s->rect.width};
    // The last glyph found sets the height for the whole font, so the pictures must all be equally
    // high.
    font->cellHeight_ = s->rect.height;
  }
  if (font->glyphs_.empty()) return nullptr;
  return font;
}

const PixelFont::Glyph* PixelFont::Find(char32_t c) const {
  auto it = glyphs_.find(c);
  return it == glyphs_.end() ? nullptr : &it->second;
}

char32_t NextCodePoint(std::string_view s, size_t* i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = byte(*i);
  // The first byte tells how many continuation bytes follow. C3 B1 has one: the low bits 3 and 31
  // (hex) join as 3 << 6 | 31, which is F1.
  const size_t extra = (c >= 0xC2 && c < 0xE0) ? 1 : (c >= 0xE0 && c < 0xF0) ? 2 : (c >= 0xF0 && c < 0xF5) ? 3 : 0;
  char32_t cp = extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
  bool valida = extra > 0 && *i + extra < s.size();
  for (size_t k = 1; valida && k <= extra; ++k) {
    if ((byte(*i + k) & 0xC0) != 0x80) valida = false;
    cp = (cp << 6) | (byte(*i + k) & 0x3F);
  }
  if (!valida) {
    // Only one byte is consumed, so the bytes after a broken sequence are each decoded afresh.
    ++*i;
    return c;
  }
  *i += extra + 1;
  return cp;
}

float PixelFontText::Unit(float size) const {
  const float u = PixelFont::PixelSize(size);
  if (screenScale <= 0) return u;
  const float p = u * screenScale;
  // At size 12 a font pixel is 1.2 units; with screenScale 2 that is 2.4 screen pixels, rounded to
  // 2, so the unit becomes 1. Below one screen pixel the size stays unrounded.
  return p >= 1 ? std::round(p) / screenScale : u;
}

float PixelFontText::Advance(const PixelFont::Glyph& g, float size, bool bold) const {
  return static_cast<float>(g.width + PixelFont::kSpacing + (bold ? 1 : 0)) * Unit(size);
}

float PixelFontText::Width(std::string_view utf8, float size, bool bold) {
  float w = 0;
  size_t i = 0;
  while (i < utf8.size()) {
    const size_t inicio = i;
    const char32_t c = NextCodePoint(utf8, &i);
    if (const PixelFont::Glyph* g = font_->Find(c)) {
      w += Advance(*g, size, bold);
    } else {
      NoteMissing(c);
      if (fallback_) w += fallback_->Width(utf8.substr(inicio, i - inicio), size, bold);
    }
  }
  return w;
}

float PixelFontText::LineHeight(float size) { return static_cast<float>(font_->cellHeight()) * Unit(size); }

void PixelFontText::NoteMissing(char32_t c) {
  if (c < 0x20 || !missingNoted_.insert(c).second) return;
  char buf[64];
  std::snprintf(buf, sizeof buf, "Pixel font: no glyph for U+%04X; the system font draws it.",
                static_cast<unsigned>(c));
  Log::Warning(buf);
}

}  // namespace eng
