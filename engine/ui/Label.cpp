/*
 * Turns a label's text into positioned, styled runs. BuildLines cuts the parsed runs into words
 * and blanks, measures them and wraps them into lines; LayoutText stacks those lines in a box by
 * alignment and joins neighbouring pieces of one style. Layout does this for the label's own rect,
 * repeating it at smaller sizes when bestFit is set, while PreferredHeight only adds up line
 * heights. Nothing is kept between calls.
 */
#include "engine/ui/Label.h"

#include <algorithm>

#include "engine/render/TextMeasurer.h"
#include "engine/ui/RectTransform.h"

namespace eng {

namespace {

struct Piece {
  TextRun style;  // style of the piece (text holds the piece)
  bool space = false;
  float width = 0;
  float height = 0;
};

struct Line {
  std::vector<Piece> pieces;
  float width = 0;  // without trailing spaces
  float height = 0;
};

// Steps over one UTF-8 letter by skipping its continuation bytes (10xxxxxx), so a two-byte ñ is
// not cut in half. i must be below s.size().
size_t NextCodePoint(const std::string& s, size_t i) {
  ++i;
  while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
  return i;
}

}  // namespace

static std::vector<Line> BuildLines(std::string_view text, const TextLayout& label, TextMeasurer& m, float maxWidth) {
  std::vector<Line> lines(1);
  float baseSize = label.fontSize;
  auto sizeOf = [&](const TextRun& r) { return r.size > 0 ? r.size : baseSize; };
  auto measure = [&](const TextRun& st, const std::string& t) { return m.Width(t, sizeOf(st), label.bold || st.bold); };
  auto lineHeight = [&](const TextRun& st) { return m.LineHeight(sizeOf(st)) * label.lineSpacing; };
  auto finishWidth = [](Line& l) {
    float w = 0, trailing = 0;
    for (auto& p : l.pieces) {
      w += p.width;
      trailing = p.space ? trailing + p.width : 0;
    }
    l.width = w - trailing;
  };
  auto push = [&](Piece p) {
    Line& l = lines.back();
    l.pieces.push_back(std::move(p));
    l.height = std::max(l.height, l.pieces.back().height);
  };
  auto used = [&]() {
    float w = 0;
    for (auto& p : lines.back().pieces) w += p.width;
    return w;
  };
  auto dropTrailingSpaces = [&]() {
    auto& ps = lines.back().pieces;
    while (!ps.empty() && ps.back().space) ps.pop_back();
  };
  auto newLine = [&]() {
    dropTrailingSpaces();
    finishWidth(lines.back());
    lines.emplace_back();
  };

  bool afterWrap = false;  // the current line began at a wrap (not at a break)
  for (const TextRun& run : RichText::Parse(text, label.richText)) {
    const std::string& t = run.text;
    size_t i = 0;
    while (i < t.size()) {
      // Takes the longest stretch of blanks or of non-blanks, so a word is measured whole and not
      // letter by letter.
      bool space = t[i] == ' ' || t[i] == '\t';
      size_t j = i;
      while (j < t.size() && ((t[j] == ' ' || t[j] == '\t') == space)) ++j;
      std::string word = t.substr(i, j - i);
      i = j;
      Piece p{run, space, 0, lineHeight(run)};
      p.style.text = word;
      p.width = measure(run, word);
      bool wrap = label.wordWrap && maxWidth > 0;
      if (space) {
        // Spaces that open the text or follow an explicit break are kept, so indentation survives
        // there.
        if (wrap && lines.back().pieces.empty() && afterWrap) continue;  // no leading spaces after a wrap
        push(std::move(p));
        continue;
      }
      // Blanks already on the line count: with maxWidth 100, a word of 60, a space of 5 and a word
      // of 40 make 105, so the second word moves down. The small tolerance absorbs float rounding.
      // An empty line does not wrap, or a word that is too wide would leave a blank line above it.
      if (wrap && used() + p.width > maxWidth + 1e-3f && !lines.back().pieces.empty()) {
        newLine();  // drops the spaces the line ends with
        afterWrap = true;
      }
      if (wrap && p.width > maxWidth + 1e-3f) {
        // A word wider than the label: break it between letters.
        std::string part;
        // At maxWidth 50 with letters 20 wide, "abcd" becomes "ab" (40) and "cd", since "abc"
        // would need 60. Testing that part is not empty gives every line at least one letter, even
        // when that letter alone is wider than the label.
        for (size_t k = 0; k < word.size();) {
          size_t n = NextCodePoint(word, k);
          std::string next = part + word.substr(k, n - k);
          if (!part.empty() && used() + measure(run, next) > maxWidth + 1e-3f) {
            Piece q{run, false, measure(run, part), lineHeight(run)};
            q.style.text = part;
            push(std::move(q));
            newLine();
            afterWrap = true;
            part = word.substr(k, n - k);
          } else {
            part = next;
          }
          k = n;
        }
        if (!part.empty()) {
          Piece q{run, false, measure(run, part), lineHeight(run)};
          q.style.text = part;
          push(std::move(q));
        }
        continue;
      }
      push(std::move(p));
      afterWrap = false;
    }
    if (run.lineBreak) {
      afterWrap = false;
      // A blank line has no piece to give it a height, so it takes that of the run that ends it.
      if (lines.back().pieces.empty()) lines.back().height = lineHeight(run);
      newLine();
    }
  }
  dropTrailingSpaces();
  finishWidth(lines.back());
  // Lines still without a height use the label's base size: empty text is one such line, and text
  // that ends in a break has one last.
  for (auto& l : lines)
    if (l.height <= 0) l.height = m.LineHeight(baseSize) * label.lineSpacing;
  return lines;
}

std::vector<PlacedRun> Label::Layout(TextMeasurer& m) const {
  Rect r{0, 0, 0, 0};
  if (auto* rt = rectTransform()) r = rt->rect();
  TextLayout how = layoutSettings();
  std::vector<PlacedRun> runs = LayoutText(text, how, {r.width, r.height}, m);
  if (!bestFit) return runs;
  // Smaller sizes until the text fits its rect (or the smallest allowed is reached);
  // every run then carries the size it was laid out at.
  auto cabe = [&](const std::vector<PlacedRun>& rs) {
    // Compares the height the lines span, not where they lie, because text that is too tall leaves
    // the box above, below or on both sides depending on the alignment.
    float alto = 0, bajo = r.height;
    for (const PlacedRun& p : rs) {
      if (p.position.x + p.width > r.width + 0.01f || p.position.x < -0.01f) return false;
      alto = std::max(alto, p.position.y + p.lineHeight);
      bajo = std::min(bajo, p.position.y);
    }
    return rs.empty() || alto - bajo <= r.height + 0.01f;
  };
  // Only the base size shrinks, by a tenth each step (28, 25.2, 22.68), and it stops at
  // minFontSize. Runs with a size tag keep their size, so the text may still overflow.
  while (!cabe(runs) && how.fontSize > minFontSize) {
    how.fontSize = std::max(minFontSize, how.fontSize * 0.9f);
    runs = LayoutText(text, how, {r.width, r.height}, m);
  }
  for (PlacedRun& p : runs)
    if (p.run.size <= 0) p.run.size = how.fontSize;
  return runs;
}

std::vector<PlacedRun> Label::LayoutText(std::string_view text, const TextLayout& how, Vec2 size, TextMeasurer& m) {
  const TextAlign alignment = how.alignment;
  const Rect r{0, 0, size.x, size.y};
  std::vector<Line> lines = BuildLines(text, how, m, r.width);
  float total = 0;
  for (auto& l : lines) total += l.height;
  float top;
  // y grows upward, and top is the upper edge of the first line. For the middle alignments, a box
  // of 100 with 60 of lines gives 80, so they fill 80 down to 20. The bottom ones start at total,
  // so the last line ends at 0.
  switch (alignment) {
    case TextAlign::TopLeft:
    case TextAlign::TopCenter:
    case TextAlign::TopRight:
      top = r.height;
      break;
    case TextAlign::MiddleLeft:
    case TextAlign::Center:
    case TextAlign::MiddleRight:
      top = (r.height + total) / 2;
      break;
    default:
      top = total;
      break;
  }
  std::vector<PlacedRun> out;
  float y = top;
  for (auto& l : lines) {
    y -= l.height;
    float x = 0;
    switch (alignment) {
      case TextAlign::TopCenter:
      case TextAlign::Center:
      case TextAlign::BottomCenter:
        x = (r.width - l.width) / 2;
        break;
      case TextAlign::TopRight:
      case TextAlign::MiddleRight:
      case TextAlign::BottomRight:
        x = r.width - l.width;
        break;
      default:
        break;
    }
    for (auto& p : l.pieces) {
      // Merge with the previous run of the same style on this line.
      bool merge = !out.empty() && out.back().position.y == y && out.back().run.bold == p.style.bold &&
                   out.back().run.italic == p.style.italic && out.back().run.hasColor == p.style.hasColor &&
                   out.back().run.color == p.style.color && out.back().run.size == p.style.size &&
                   out.back().position.x + out.back().width == x;
      // The position test compares floats exactly; if rounding makes it fail, the piece just
      // starts a new run at the same x.
      if (merge) {
        out.back().run.text += p.style.text;
        out.back().width += p.width;
      } else {
        PlacedRun pr;
        pr.run = p.style;
        pr.run.lineBreak = false;
        pr.position = {x, y};
        pr.width = p.width;
        pr.lineHeight = l.height;
        out.push_back(std::move(pr));
      }
      x += p.width;
    }
  }
  // Positions relative to the rect's lower-left corner; trailing spaces cost nothing.
  out.erase(std::remove_if(out.begin(), out.end(), [](const PlacedRun& p) { return p.run.text.empty(); }), out.end());
  return out;
}

// Wraps with the same BuildLines as the placed text. A width of 0 or less turns wrapping off, and
// bestFit is not taken into account: the height is that of the full fontSize.
float Label::PreferredHeight(TextMeasurer& m, float width) const {
  float total = 0;
  for (auto& l : BuildLines(text, layoutSettings(), m, width)) total += l.height;
  return total;
}

}  // namespace eng
