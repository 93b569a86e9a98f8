// The pixel font: it covers every character of the game's texts, measures in whole
// font pixels, draws labels as glyph quads (crisp at any scale, mirrored panels
// included), and hands what it lacks to the fallback font with one log line each.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "content/scene/GameScene.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Log.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/render/PixelFont.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSystem.h"

namespace {

using eng::PixelFont;
using eng::PixelFontText;

std::shared_ptr<const PixelFont> Fuente(eng::Assets& assets) {
  std::vector<std::string> errors;
  EXPECT_TRUE(assets.LoadPictureFolder("sprites", &errors));
  return PixelFont::FromAssets(assets, "fuente_");
}

TEST(PixelFont, HasAGlyphForEveryCharacterOfTheSheetAndTheCommonAccents) {
  eng::Assets assets{LAB_SOURCE_ASSETS};
  eng::LogCapture log;
  auto font = Fuente(assets);
  ASSERT_TRUE(font);
  EXPECT_TRUE(log.Lines().empty()) << "gathering the glyphs writes nothing: " << log.Lines().front().text;
  std::string hoja, error;
  ASSERT_TRUE(assets.ReadText("lang/language_sheet.txt", &hoja, &error)) << error;
  std::set<char32_t> faltan;
  for (size_t i = 0; i < hoja.size();) {
    const char32_t c = eng::NextCodePoint(hoja, &i);
    if (c >= 0x20 && c != '|' && !font->Find(c)) faltan.insert(c);
  }
  for (char32_t c : faltan) ADD_FAILURE() << "no glyph for U+" << std::hex << static_cast<unsigned>(c);
  for (const char* s : {"¿¡ñÑáéíóúÁÉÍÓÚüÜ«»·…", "0123456789 !?.,;:'\"()[]-_/+=*%&@#"}) {
    for (size_t i = 0; i < std::string_view(s).size();) {
      const char32_t c = eng::NextCodePoint(s, &i);
      EXPECT_TRUE(font->Find(c)) << "U+" << std::hex << static_cast<unsigned>(c);
    }
  }
  EXPECT_EQ(font->cellHeight(), 12);
}

// The font looks up thousands of code points it has no glyph for; loading it must not
// fill the log (and every state dump) with a line for each.
TEST(PixelFont, LoadingTheFontWritesNoLogLine) {
  eng::Assets assets{LAB_SOURCE_ASSETS};
  std::vector<std::string> errors;
  ASSERT_TRUE(assets.LoadPictureFolder("sprites", &errors));
  eng::LogCapture log;
  ASSERT_TRUE(PixelFont::FromAssets(assets, "fuente_"));
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().size() << " lines, the first: " << log.Lines().front().text;
}

TEST(PixelFont, MeasuresWholeFontPixelsAndWholeScreenPixelsWhenDrawing) {
  eng::Assets assets{LAB_SOURCE_ASSETS};
  eng::FixedWidthMeasurer respaldo;
  PixelFontText text(Fuente(assets), &respaldo);
  // "Hi": H is 5 pixels, i 1, each with one of spacing: 8 font pixels of 2 units at size 20.
  EXPECT_FLOAT_EQ(text.Width("Hi", 20, false), 16);
  EXPECT_FLOAT_EQ(text.Width("Hi", 20, true), 20) << "bold adds a pixel a glyph";
  EXPECT_FLOAT_EQ(text.LineHeight(20), 24);
  // At a canvas scale of 0.75 a size of 18 is 1.35 screen pixels a font pixel: drawn 1.
  text.screenScale = 0.75f;
  EXPECT_FLOAT_EQ(text.Unit(18) * 0.75f, 1);
  text.screenScale = 2;
  EXPECT_FLOAT_EQ(text.Unit(18) * 2, 4) << "3.6 rounds to 4";
  text.screenScale = 4;
  EXPECT_FLOAT_EQ(text.Unit(1) * 4, 0.4f) << "below one screen pixel nothing is rounded";
}

TEST(PixelFont, ACharacterItLacksIsMeasuredAndDrawnByTheFallbackWithOneLogLine) {
  eng::Assets assets{LAB_SOURCE_ASSETS};
  eng::Engine engine;
  engine.services.assets = &assets;
  eng::UiSystem ui;
  eng::HeadlessRenderer renderer;
  ui.Attach(engine);
  renderer.Attach(engine);
  renderer.SetPixelFont(Fuente(assets));
  eng::LogCapture log;
  eng::Label* label = nullptr;
  {
    eng::ConstructionScope scope(engine);
    auto* canvas = eng::UiBuilder::MakeCanvas(engine, "Canvas", {540, 960}, 0);
    auto* rt = eng::UiBuilder::Pinned(engine, &canvas->gameObject(), "L", {0.5f, 0.5f}, {0, 0}, {400, 60});
    label = eng::UiBuilder::AddLabel(rt, "Ω Asterion Ω", 20, eng::Color::White());
    label->wordWrap = false;
  }
  eng::HeadlessDriver driver{engine};
  renderer.screen.width = 540;
  renderer.screen.height = 960;
  driver.RunFrames(2);
  renderer.Draw(engine);
  renderer.Draw(engine);
  int quads = 0, textos = 0;
  std::string caido;
  for (const auto& c : renderer.lastFrame().commands) {
    if (c.source != label) continue;
    if (c.kind == eng::DrawCommand::Kind::Mesh) quads += static_cast<int>(c.indices.size()) / 6;
    if (c.kind == eng::DrawCommand::Kind::Text) {
      ++textos;
      caido += c.text;
    }
  }
  EXPECT_EQ(quads, 10) << "one quad per letter of Asterion and per space";
  EXPECT_EQ(textos, 2);
  EXPECT_EQ(caido, "ΩΩ");
  int lineas = 0;
  for (const auto& l : log.Lines()) lineas += l.text.find("no glyph for U+03A9") != std::string::npos;
  EXPECT_EQ(lineas, 1) << "one line, however often it is drawn";
}

// A glyph keeps every column and row at any place in any window: its quad is as many
// screen pixels wide as the glyph has font pixels, wherever its corners fall (two
// corners rounded apart near a half pixel lost a column: "step" read "s:ep").
TEST(PixelFont, AGlyphKeepsItsWholeSizeWhereverItLands) {
  eng::Assets assets{LAB_SOURCE_ASSETS};
  auto fuente = Fuente(assets);
  for (const auto& [width, height] : {std::pair{768, 432}, {853, 480}, {540, 960}, {1152, 648}}) {
    for (float size : {18.0f, 20.0f, 23.0f}) {
      eng::Engine engine;
      engine.services.assets = &assets;
      eng::UiSystem ui;
      eng::HeadlessRenderer renderer;
      ui.Attach(engine);
      renderer.Attach(engine);
      renderer.SetPixelFont(fuente);
      {
        eng::ConstructionScope scope(engine);
        auto* canvas = eng::UiBuilder::MakeCanvas(engine, "Canvas", {540, 960}, 0);
        // A panel a hair off its full size, as one is while its pop-up animation settles.
        auto* panel =
            eng::UiBuilder::Pinned(engine, &canvas->gameObject(), "Panel", {0.5f, 0.5f}, {0.3f, 0.1f}, {500, 900});
        panel->gameObject().SetLocalScale({0.9997f, 1.0003f, 1});
        for (int k = 0; k < 64; ++k) {
          auto* rt = eng::UiBuilder::Pinned(engine, &panel->gameObject(), "L", {0.5f, 0.5f},
                                            {k / 64.0f * 3, 200 - k * 7.03f}, {400, 30});
          eng::UiBuilder::AddLabel(rt, "tttt", size, eng::Color::White())->wordWrap = false;
        }
      }
      renderer.screen.width = width;
      renderer.screen.height = height;
      eng::HeadlessDriver driver{engine};
      driver.RunFrames(2);
      renderer.Draw(engine);
      std::set<std::pair<float, float>> sizes;  // of every t drawn
      size_t quads = 0;
      for (const auto& c : renderer.lastFrame().commands) {
        if (c.kind != eng::DrawCommand::Kind::Mesh) continue;
        for (size_t q = 0; q + 3 < c.vertices.size(); q += 4, ++quads) {
          float x0 = c.vertices[q].pos.x, x1 = x0, y0 = c.vertices[q].pos.y, y1 = y0;
          for (size_t k = 1; k < 4; ++k) {
            x0 = std::min(x0, c.vertices[q + k].pos.x), x1 = std::max(x1, c.vertices[q + k].pos.x);
            y0 = std::min(y0, c.vertices[q + k].pos.y), y1 = std::max(y1, c.vertices[q + k].pos.y);
          }
          sizes.insert({x1 - x0, y1 - y0});
        }
      }
      EXPECT_EQ(quads, 256u);
      EXPECT_EQ(sizes.size(), 1u) << width << "x" << height << ", size " << size
                                  << ": every t drawn the same size, not in " << sizes.size() << " sizes";
    }
  }
}

TEST(PixelFont, AMirroredPanelStillReadsLeftToRight) {
  eng::Assets assets{LAB_SOURCE_ASSETS};
  eng::Engine engine;
  engine.services.assets = &assets;
  eng::UiSystem ui;
  eng::HeadlessRenderer renderer;
  ui.Attach(engine);
  renderer.Attach(engine);
  renderer.SetPixelFont(Fuente(assets));
  eng::Label* label = nullptr;
  {
    eng::ConstructionScope scope(engine);
    auto* canvas = eng::UiBuilder::MakeCanvas(engine, "Canvas", {540, 960}, 0);
    auto* panel = eng::UiBuilder::Pinned(engine, &canvas->gameObject(), "Panel", {0.5f, 0.5f}, {0, 0}, {400, 100});
    panel->gameObject().SetLocalScale({-1, 1, 1});
    auto* rt = eng::UiBuilder::Pinned(engine, &panel->gameObject(), "Texto", {0.5f, 0.5f}, {-100, 0}, {150, 40});
    rt->gameObject().SetLocalScale({-1, 1, 1});
    label = eng::UiBuilder::AddLabel(rt, "AB", 20, eng::Color::White());
  }
  renderer.screen.width = 540;
  renderer.screen.height = 960;
  eng::HeadlessDriver driver{engine};
  driver.RunFrames(2);
  renderer.Draw(engine);
  std::vector<float> xs;
  for (const auto& c : renderer.lastFrame().commands)
    if (c.source == label && c.kind == eng::DrawCommand::Kind::Mesh)
      for (size_t q = 0; q + 3 < c.vertices.size(); q += 4) xs.push_back(c.vertices[q].pos.x);
  ASSERT_EQ(xs.size(), 2u);
  EXPECT_LT(xs[0], xs[1]) << "A before B";
  EXPECT_GT(xs[0], 270) << "and on the right half: the panel is mirrored";
}

}  // namespace

// Bold draws each glyph twice; the second copy must not close the one-pixel gaps
// between the strokes of an m (it read as a block on "Room 2" and "-2m").
TEST(PixelFont, BoldKeepsTheGapsOfAnMOpen) {
  eng::Assets assets{LAB_SOURCE_ASSETS};
  auto fuente = Fuente(assets);
  struct Caso {
    float size;
    float desplazamiento;  // screen pixels between the two copies
  };
  for (const Caso& caso : {Caso{10, 1}, Caso{20, 1}, Caso{40, 2}, Caso{80, 4}}) {
    eng::Engine engine;
    engine.services.assets = &assets;
    eng::UiSystem ui;
    eng::HeadlessRenderer renderer;
    ui.Attach(engine);
    renderer.Attach(engine);
    renderer.SetPixelFont(fuente);
    eng::Label* label = nullptr;
    {
      eng::ConstructionScope scope(engine);
      auto* canvas = eng::UiBuilder::MakeCanvas(engine, "Canvas", {540, 960}, 0);
      auto* rt = eng::UiBuilder::Pinned(engine, &canvas->gameObject(), "L", {0.5f, 0.5f}, {0, 0}, {400, 120});
      label = eng::UiBuilder::AddLabel(rt, "m", caso.size, eng::Color::White());
      label->bold = true;
      label->wordWrap = false;
    }
    eng::HeadlessDriver driver{engine};
    renderer.screen.width = 540;
    renderer.screen.height = 960;
    driver.RunFrames(1);
    renderer.Draw(engine);
    std::vector<float> izquierdas;
    for (const auto& c : renderer.lastFrame().commands) {
      if (c.source != label || c.kind != eng::DrawCommand::Kind::Mesh) continue;
      for (size_t q = 0; q + 3 < c.vertices.size(); q += 4) {
        float x = c.vertices[q].pos.x;
        for (size_t k = 1; k < 4; ++k) x = std::min(x, c.vertices[q + k].pos.x);
        izquierdas.push_back(x);
      }
    }
    ASSERT_EQ(izquierdas.size(), 2u) << "size " << caso.size << ": the glyph and its bold copy";
    EXPECT_FLOAT_EQ(izquierdas[1] - izquierdas[0], caso.desplazamiento) << "size " << caso.size;
  }
}
