/*
 * Splits marked-up text into runs of uniform style in one pass. Parse gathers letters in a buffer;
 * when MatchTag recognises a tag or a line break comes, it closes the buffer as a run in the style
 * so far, then applies the change. StripTags rebuilds plain text from the same runs, so it drops
 * exactly the tags that Parse obeys.
 */
#include "engine/ui/RichText.h"

#include <cstdlib>
#include <vector>

namespace eng {

namespace {

// The tags open at this point: counts for bold and italic, stacks for color and size. Closing an
// inner tag brings back the outer value, so after two bold tags one closing tag leaves bold on.
struct Style {
  int bold = 0, italic = 0;
  std::vector<Color> colors;
  std::vector<float> sizes;
};

// A known tag at text[i] ('<'): its length and kind, or 0 when it is not one.
enum class Tag { None, B, EndB, I, EndI, Br, ColorOpen, EndColor, SizeOpen, EndSize };

// Names must match exactly, in lower case. len may be set even when None comes back, so it counts
// only for a recognised tag.
Tag MatchTag(std::string_view text, size_t i, size_t* len, Color* color, float* size) {
  size_t close = text.find('>', i);
  if (close == std::string_view::npos) return Tag::None;
  std::string_view body = text.substr(i + 1, close - i - 1);
  *len = close - i + 1;
  if (body == "b") return Tag::B;
  if (body == "/b") return Tag::EndB;
  if (body == "i") return Tag::I;
  if (body == "/i") return Tag::EndI;
  if (body == "br" || body == "br/" || body == "br /") return Tag::Br;
  if (body == "/color") return Tag::EndColor;
  if (body == "/size") return Tag::EndSize;
  if (body.substr(0, 6) == "color=") {
    std::string_view v = body.substr(6);
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
      v = v.substr(1, v.size() - 2);
    auto c = Color::Parse(v);
    if (!c) return Tag::None;
    *color = *c;
    return Tag::ColorOpen;
  }
  if (body.substr(0, 5) == "size=") {
    std::string v(body.substr(5));
    char* end = nullptr;
    float f = std::strtof(v.c_str(), &end);
    // The whole value must be a number above 0 and at most 1000, so "12px" fails; !(f > 0) also
    // turns away NaN.
    if (v.empty() || *end != '\0' || !(f > 0) || f > 1000) return Tag::None;
    *size = f;
    return Tag::SizeOpen;
  }
  return Tag::None;
}

}  // namespace

std::vector<TextRun> RichText::Parse(std::string_view text, bool rich) {
  std::vector<TextRun> runs;
  Style st;
  std::string cur;
  auto flush = [&](bool lineBreak) {
    // Adjacent tags leave no empty run, but a break does, so two breaks in a row give a blank
    // line.
    if (cur.empty() && !lineBreak) return;
    TextRun r;
    r.text = std::move(cur);
    cur.clear();
    r.bold = st.bold > 0;
    r.italic = st.italic > 0;
    r.hasColor = !st.colors.empty();
    if (r.hasColor) r.color = st.colors.back();
    r.size = st.sizes.empty() ? 0 : st.sizes.back();
    r.lineBreak = lineBreak;
    runs.push_back(std::move(r));
  };
  for (size_t i = 0; i < text.size();) {
    char ch = text[i];
    // Dropped even in literal text, so that "\r\n" counts as one break.
    if (ch == '\r') {
      ++i;
      continue;
    }
    if (ch == '\n') {
      flush(true);
      ++i;
      continue;
    }
    if (rich && ch == '<') {
      size_t len = 0;
      Color c;
      float sz = 0;
      Tag t = MatchTag(text, i, &len, &c, &sz);
      bool taken = true;
      switch (t) {
        case Tag::B:
          // The letters gathered so far belong to the old style, so they are flushed before it
          // changes.
          flush(false);
          ++st.bold;
          break;
        case Tag::I:
          flush(false);
          ++st.italic;
          break;
        case Tag::ColorOpen:
          flush(false);
          st.colors.push_back(c);
          break;
        case Tag::SizeOpen:
          flush(false);
          st.sizes.push_back(sz);
          break;
        case Tag::Br:
          flush(true);
          break;
        case Tag::EndB:
          if (st.bold > 0) {
            flush(false);
            --st.bold;
          } else
            taken = false;
          break;
        case Tag::EndI:
          if (st.italic > 0) {
            flush(false);
            --st.italic;
          } else
            taken = false;
          break;
        case Tag::EndColor:
          if (!st.colors.empty()) {
            flush(false);
            st.colors.pop_back();
          } else
            taken = false;
          break;
        case Tag::EndSize:
          if (!st.sizes.empty()) {
            flush(false);
            st.sizes.pop_back();
          } else
            taken = false;
          break;
        case Tag::None:
          taken = false;
          break;
      }
      if (taken) {
        i += len;
        continue;
      }
    }
    // An unrecognised tag comes in letter by letter from its '<', so a valid tag further on is
    // still found.
    cur += ch;
    ++i;
  }
  flush(false);
  return runs;
}

// A br tag comes out as a newline, and carriage returns are lost.
std::string RichText::StripTags(std::string_view text) {
  std::string out;
  for (auto& r : Parse(text, true)) {
    out += r.text;
    if (r.lineBreak) out += '\n';
  }
  return out;
}

}  // namespace eng
