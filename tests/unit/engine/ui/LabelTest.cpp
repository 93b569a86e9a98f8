/*
 * Checks text from markup to placed lines: the parser turns a string into styled runs, and the
 * label wraps, shrinks and aligns those runs inside its rectangle. Parsing is compared through a
 * compact bracket notation, so a whole table of inputs reads at a glance. Layout is measured with
 * a fixed-width measurer, which makes each expected position simple arithmetic. Each layout test
 * builds its own world and then changes the one label in it between cases.
 */
#include <gtest/gtest.h>

#include "engine/render/TextMeasurer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UiBuilder.h"
#include "tests/helpers/MediaFixture.h"

using namespace eng;

namespace {

// Writes runs as text: flags in the fixed order b, i, c, s, then the letters, all in brackets,
// with a slash after a run that ends its line. Colour shows only as present or absent, so its
// value needs a check of its own.
std::string Describe(const std::vector<TextRun>& runs) {
  std::string s;
  for (auto& r : runs) {
    s += "[";
    if (r.bold) s += "b:";
    if (r.italic) s += "i:";
    if (r.hasColor) s += "c:";
    // A size of 0 means the run sets none of its own and keeps the label's.
    if (r.size > 0) s += "s" + std::to_string(int(r.size)) + ":";
    s += r.text + "]";
    // The break belongs to the run before it, which is why a lone newline still yields one empty
    // run, "[]/".
    if (r.lineBreak) s += "/";
  }
  return s;
}

TEST(RichText, TheSubsetAndEverythingElseAsWritten) {
  const std::pair<const char*, const char*> cases[] = {
      {"hola", "[hola]"},
      {"<b>¡Hola!</b> ¿qué tal?", "[b:¡Hola!][ ¿qué tal?]"},
      {"<color=#ff0000>rojo</color> y <color=cyan>cian</color>", "[c:rojo][ y ][c:cian]"},
      {"<b>a<i>b</i></b>c", "[b:a][b:i:b][c]"},
      {"uno\ndos<br>tres", "[uno]/[dos]/[tres]"},
      {"\n", "[]/"},
      {"<size=40>grande</size>", "[s40:grande]"},
      {"a < b y 3 > 2", "[a < b y 3 > 2]"},
      {"<3 te quiero", "[<3 te quiero]"},
      {"</b>suelto", "[</b>suelto]"},
      {"<color=nada>x</color>", "[<color=nada>x</color>]"},
      {"<b>sin cerrar", "[b:sin cerrar]"},
      {"<size=-3>x", "[<size=-3>x]"},
  };
  for (auto& [in, out] : cases) EXPECT_EQ(Describe(RichText::Parse(in, true)), out) << in;
  EXPECT_EQ(Describe(RichText::Parse("<b>x</b>", false)), "[<b>x</b>]");
  EXPECT_EQ(RichText::StripTags("<b>¡Sí!</b>\n<color=red>no</color>"), "¡Sí!\nno");
  auto runs = RichText::Parse("<color=#3fd0c9>Teseo</color>", true);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].color, Color::FromBytes(0x3f, 0xd0, 0xc9));
}

struct LabelWorld : media_test::MediaWorld {
  Label* label;
  FixedWidthMeasurer m;  // 0.5 × size per letter, lines of 1.2 × size
  LabelWorld(Vec2 size) {
    GameObject* root = &UiBuilder::MakeCanvas(engine, "C", {540, 960}, 0)->gameObject();
    label = UiBuilder::AddLabel(UiBuilder::Pinned(engine, root, "L", {0, 0}, {0, 0}, size), "", 10, Color::White());
    // With the pivot in the lower left corner, positions count from there, x to the right and y
    // upward.
    label->rectTransform()->pivot = {0, 0};
  }
  std::string Lines() {
    std::string s;
    // The huge start value stands for "no line yet", so the first run gets no bar before it. Runs
    // that share a y are joined, and an empty line has no run to show: "a\n\nb" reads "a|b".
    float y = 1e9f;
    for (auto& r : label->Layout(m)) {
      if (r.position.y != y && y != 1e9f) s += "|";
      y = r.position.y;
      s += r.run.text;
    }
    return s;
  }
};

TEST(Label, WrapsWordsBreaksLinesAndSplitsLongWords) {
  LabelWorld w({50, 100});  // ten letters of size 10 per line
  const std::pair<const char*, const char*> cases[] = {
      {"uno dos tres", "uno dos|tres"},
      {"uno dos tres cuatro", "uno dos|tres|cuatro"},
      {"arriba\nabajo", "arriba|abajo"},
      {"a\n\nb", "a|b"},
      {"supercalifragilistico", "supercalif|ragilistic|o"},
      {"corazón añil", "corazón|añil"},
      {"<b>uno</b> dos", "uno dos"},
  };
  for (auto& [text, lines] : cases) {
    w.label->text = text;
    EXPECT_EQ(w.Lines(), lines) << text;
  }
  w.label->text = "a\n\nb";  // the empty line still takes its height
  // Three lines of 1.2 × 10 make 36, though Layout shows only two of them.
  EXPECT_FLOAT_EQ(w.label->PreferredHeight(w.m, 50), 36);
  w.label->wordWrap = false;
  w.label->text = "uno dos tres cuatro";
  EXPECT_EQ(w.Lines(), "uno dos tres cuatro");
}

TEST(Label, BestFitShrinksTheTextUntilItFitsButNotBelowItsSmallestSize) {
  LabelWorld w({50, 12});  // one line of ten letters of size 10
  w.label->wordWrap = false;
  w.label->bestFit = true;
  w.label->minFontSize = 4;
  // Twenty letters would fit exactly at size 5, but the expected size is 10 × 0.9 seven times
  // over, the first such step that fits: six steps give 5.31 and a width of 53.1, seven give 4.78
  // and 47.8.
  const std::pair<const char*, float> cases[] = {{"diez letra", 10}, {"veinte letras justas", 4.7829695f}, {"x", 10}};
  for (auto& [text, size] : cases) {
    w.label->text = text;
    auto runs = w.label->Layout(w.m);
    ASSERT_EQ(runs.size(), 1u) << text;
    EXPECT_FLOAT_EQ(runs[0].run.size, size) << text;
    EXPECT_LE(runs[0].width, 50.01f) << text;
  }
  // At size 4 these 41 letters are still 82 wide in a rect of 50.
  w.label->text = "una frase mucho, mucho mas larga que todo";
  EXPECT_FLOAT_EQ(w.label->Layout(w.m)[0].run.size, 4) << "it stops at the smallest size and overflows";
}

TEST(Label, AlignmentPlacesTheLinesInTheRect) {
  LabelWorld w({100, 60});
  w.label->text = "ab\nabcd";  // widths 10 and 20, two lines of 12
  struct Case {
    TextAlign a;
    float x0, y0, x1, y1;
  };
  // Each position is the lower left corner of its line. Centred, the block of 24 leaves 18 above
  // it in 60, so the first line sits at 60 - 18 - 12 = 30, and its x is (100 - 10) / 2 = 45.
  const Case cases[] = {
      {TextAlign::TopLeft, 0, 48, 0, 36},
      {TextAlign::MiddleLeft, 0, 30, 0, 18},
      {TextAlign::Center, 45, 30, 40, 18},
      {TextAlign::BottomRight, 90, 12, 80, 0},
  };
  for (auto& c : cases) {
    w.label->alignment = c.a;
    auto runs = w.label->Layout(w.m);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_FLOAT_EQ(runs[0].position.x, c.x0);
    EXPECT_FLOAT_EQ(runs[0].position.y, c.y0);
    EXPECT_FLOAT_EQ(runs[1].position.x, c.x1);
    EXPECT_FLOAT_EQ(runs[1].position.y, c.y1);
  }
  EXPECT_FLOAT_EQ(w.label->PreferredHeight(w.m, 100), 24);
}

}  // namespace
