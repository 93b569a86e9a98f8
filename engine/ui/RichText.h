#pragma once
// The rich-text subset of labels. Tags: <b>…</b> bold, <i>…</i> italic (drawn as a
// slant-free lighter weight where the font has no italic), <color=#rrggbb[aa]>…</color>
// or <color=name>, <size=N>…</size> (font size in canvas units), <br> a line break;
// "\n" breaks a line too. Tags nest. Anything that is not a well-formed known tag is
// shown as written (so "<3" or "a < b" print as they are), and a closing tag without its
// opening is shown as written too.
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Geometry.h"

namespace eng {

struct TextRun {
  std::string text;  // UTF-8, no line breaks inside
  bool bold = false;
  bool italic = false;
  bool hasColor = false;
  Color color;
  float size = 0;          // 0: the label's size
  bool lineBreak = false;  // a break after this run
};

class RichText {
 public:
  // With rich = false the text is taken literally (only "\n" breaks lines).
  static std::vector<TextRun> Parse(std::string_view text, bool rich);
  // The text without its tags.
  static std::string StripTags(std::string_view text);
};

}  // namespace eng
