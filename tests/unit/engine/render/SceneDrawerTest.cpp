/*
 * Draws small scenes with the headless renderer and checks the draw commands it leaves behind:
 * their kind, order, colours and vertex positions in screen pixels. DrawWorld supplies the engine,
 * a camera and one-tile sprites; a test builds its scene, calls Draw and reads lastFrame. The
 * positions follow from one mapping: the world's origin falls on the middle of the camera's
 * viewport, y grows upwards, and the viewport's height spans 15 tiles. Since lastFrame holds the
 * latest draw, a test that compares two states has to draw again after the change.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "tests/helpers/MediaFixture.h"

using namespace eng;

namespace {

// orthographicSize is half the height of the view, so a tile is 960 / (2 * 7.5) = 64 pixels. World
// (0, 0) lands on pixel (270, 480), and x = 1 on 270 + 64 = 334. The expected pixels in the tests
// rest on this screen and camera, so changing either here changes them too.
struct DrawWorld : media_test::MediaWorld {
  Assets assets{"."};
  Camera* cam;
  DrawWorld() {
    engine.services.assets = &assets;
    renderer.screen = {540, 960, 160};
    GameObject* c = engine.CreateObject("Cam");
    c->tag = "MainCamera";
    cam = c->AddComponent<Camera>();
    cam->orthographicSize = 7.5f;  // 64 pixels per tile
  }
  // Makes a root object, so the order of the calls is also the scene order that settles ties. The
  // white picture spans one unit, which makes the object's scale its size in tiles.
  SpriteRenderer* Sprite(const char* name, Vec3 pos, const char* layer, int order) {
    GameObject* g = engine.CreateObject(name);
    g->SetLocalPosition(pos);
    auto* s = g->AddComponent<SpriteRenderer>();
    s->sprite = assets.white();
    s->sortingLayerName = layer;
    s->sortingOrder = order;
    return s;
  }
  std::vector<const void*> Sources() {
    renderer.Draw(engine);
    std::vector<const void*> out;
    for (auto& c : renderer.lastFrame().commands)
      if (c.kind == DrawCommand::Kind::Mesh) out.push_back(c.source);
    return out;
  }
};

// The sprites are made in an order unlike the expected one, so creation order alone can't pass.
// The layer outranks the order: Back has 100 and still comes first because Fondo is listed first,
// while Bands has -5 and comes last. Within Default, B's 2 puts it after A and A2, whose equal 1
// leaves the scene order to decide.
TEST(SceneDrawer, SortsByLayerThenOrderThenSceneOrder) {
  DrawWorld w;
  w.renderer.sortingLayers.Set({"Fondo", "Default", "BandasNegras"});
  auto* bands = w.Sprite("Bands", {0, 0, 0}, "BandasNegras", -5);
  auto* b = w.Sprite("B", {0, 0, 0}, "Default", 2);
  auto* a = w.Sprite("A", {0, 0, 0}, "Default", 1);
  auto* a2 = w.Sprite("A2", {0, 0, 0}, "Default", 1);
  auto* back = w.Sprite("Back", {0, 0, 0}, "Fondo", 100);
  // Meshes of one page merge into one command, so the order shows in the vertex colours.
  back->color = Color(0.1f, 0, 0);
  a->color = Color(0.2f, 0, 0);
  a2->color = Color(0.3f, 0, 0);
  b->color = Color(0.4f, 0, 0);
  bands->color = Color(0.5f, 0, 0);
  w.renderer.Draw(w.engine);
  // A sprite is a quad of four vertices in one colour, so every fourth vertex gives one red per
  // sprite, in drawing order.
  std::vector<float> reds;
  for (auto& c : w.renderer.lastFrame().commands)
    if (c.kind == DrawCommand::Kind::Mesh)
      for (size_t i = 0; i < c.vertices.size(); i += 4) reds.push_back(c.vertices[i].color.r);
  EXPECT_EQ(reds, (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f, 0.5f}));
  // The capture starts before the layer name changes and two draws follow, so a count of 1 shows
  // that the message isn't repeated on each draw.
  LogCapture log;
  b->sortingLayerName = "Nowhere";
  w.renderer.Draw(w.engine);
  w.renderer.Draw(w.engine);
  EXPECT_EQ(log.Count("Sorting layer \"Nowhere\" is not defined; drawing on Default"), 1u);
}

TEST(SceneDrawer, SpritesLandWhereTheCameraSeesThemMirroredTurnedOrCulled) {
  DrawWorld w;
  auto* s = w.Sprite("S", {1, 0, 0}, "Default", 0);
  s->gameObject().SetLocalScale({2, 1, 1});
  w.renderer.Draw(w.engine);
  // Copies the mesh commands, so that m doesn't depend on the frame a later Draw replaces.
  auto meshes = [&] {
    std::vector<DrawCommand> out;
    for (auto& c : w.renderer.lastFrame().commands)
      if (c.kind == DrawCommand::Kind::Mesh) out.push_back(c);
    return out;
  };
  auto m = meshes();
  ASSERT_EQ(m.size(), 1u);
  // White is 1 pixel at 1 pixel per unit: one tile, here two wide, centred on x = 1.
  EXPECT_NEAR(m[0].vertices[0].pos.x, 270 + 64 * 0, 1e-3);
  // The centre is at 334 and half the width is 64, so the corners lie at 270 and 398. Vertex 0 is
  // the lower-left corner and vertex 1 the lower-right.
  EXPECT_NEAR(m[0].vertices[1].pos.x, 270 + 64 * 2, 1e-3);
  EXPECT_NEAR(m[0].vertices[0].pos.y, 480 - 32, 1e-3);
  // Kept to show that a flip moves the corners and leaves the texture coordinates with their
  // vertices: vertex 0 goes from x = 270 to 398 and still samples the same point of the picture.
  Vec2 uv0 = m[0].vertices[0].uv, uv1 = m[0].vertices[1].uv;
  s->flipX = true;  // the picture's left edge now on the right
  w.renderer.Draw(w.engine);
  m = meshes();
  EXPECT_NEAR(m[0].vertices[0].pos.x, 270 + 128, 1e-3);
  EXPECT_EQ(m[0].vertices[0].uv, uv0);
  EXPECT_EQ(m[0].vertices[1].uv, uv1);
  s->flipX = false;
  // A quarter turn takes an offset (x, y) from the centre to (-y, x). The lower-left corner at
  // (-1, -0.5) tiles goes to (0.5, -1), which is pixel (334 + 32, 480 - 64).
  s->gameObject().SetLocalRotation(90);
  w.renderer.Draw(w.engine);
  m = meshes();
  EXPECT_NEAR(m[0].vertices[0].pos.x, 270 + 64 + 32, 1e-3);  // lower-left corner turned to lower-right
  EXPECT_NEAR(m[0].vertices[0].pos.y, 480 - 64, 1e-3);
  s->gameObject().SetLocalPosition({50, 0, 0});  // far outside the view
  w.renderer.Draw(w.engine);
  EXPECT_TRUE(meshes().empty());
  // Back in view first, so that the empty list comes from the disabled component and not from
  // culling.
  s->gameObject().SetLocalPosition({0, 0, 0});
  s->SetEnabled(false);
  w.renderer.Draw(w.engine);
  EXPECT_TRUE(meshes().empty());
}

// The camera clears and clips to its own viewport, 960 * 0.9 = 864 pixels high from the bottom.
// The clip is lifted before the canvas draws, so the canvas isn't cut to the camera's part of the
// screen.
TEST(SceneDrawer, CamerasClearTheirViewportThenTheCanvasDrawsOnTop) {
  DrawWorld w;
  w.cam->rect = {0, 0, 1, 0.9f};
  w.cam->backgroundColor = Color(0, 0, 1);
  auto* line = w.engine.CreateObject("Hilo")->AddComponent<LineRenderer>();
  line->width = 0.5f;
  line->SetPositions({{0, 0}, {2, 0}, {2, 2}});
  Canvas* canvas = UiBuilder::MakeCanvas(w.engine, "C", {540, 960}, 0);
  auto* bar = UiBuilder::AddImage(UiBuilder::Pinned(w.engine, &canvas->gameObject(), "Bar", {0, 0}, {0, 0}, {100, 10}),
                                  nullptr);
  bar->rectTransform()->pivot = {0, 0};
  bar->fillMethod = Image::FillMethod::Horizontal;
  // The canvas is laid out at the screen's own size, so its units are pixels here and the fill
  // shortens the quad itself.
  bar->fillAmount = 0.25f;
  w.renderer.Draw(w.engine);
  const auto& cmds = w.renderer.lastFrame().commands;
  ASSERT_GE(cmds.size(), 4u);
  EXPECT_EQ(cmds[0].kind, DrawCommand::Kind::Clear);
  EXPECT_EQ(cmds[0].rect, (Rect{0, 0, 540, 864}));
  EXPECT_EQ(cmds[1].kind, DrawCommand::Kind::SetClip);
  // The viewport's middle is y = 432 and a tile is 57.6 pixels in it, so the lower side of the
  // band lies 14.4 pixels below the line, at 417.6.
  EXPECT_EQ(cmds[2].source, line);
  // Line band: 0.5 tiles wide, at 864 / 15 pixels per tile in this viewport.
  EXPECT_NEAR(cmds[2].vertices[0].pos.y, 432 - 0.25f * 864 / 15, 1e-3);
  EXPECT_EQ(cmds[3].kind, DrawCommand::Kind::ClearClip);
  const DrawCommand& ui = cmds.back();
  EXPECT_EQ(ui.source, bar);
  EXPECT_NEAR(ui.vertices[1].pos.x - ui.vertices[0].pos.x, 25, 1e-3);  // a quarter of 100
}

}  // namespace

namespace {

// The label is handed over after a frame has run and just before the explicit Draw, so it is in
// that picture. The next Frame drops it, as nothing hands it over again.
TEST(SceneDrawer, TheOverlayDrawsLastForOneFrame) {
  DrawWorld w;
  Canvas* canvas = UiBuilder::MakeCanvas(w.engine, "C", {540, 960}, 0);
  UiBuilder::AddImage(UiBuilder::Stretched(w.engine, &canvas->gameObject(), "Panel"), nullptr);
  w.Frame();
  OverlayText t;
  t.rect = {10, 500, 300, 450};
  // The text is split at its line breaks. The leading one makes an empty first line, which takes
  // up height but gives no text command.
  t.text = "\n [Log] : uno\n [Warning] : dos";
  w.ui.OverlayLabel(t);
  w.renderer.Draw(w.engine);
  std::vector<std::string> texts;
  const auto& cmds = w.renderer.lastFrame().commands;
  for (auto& c : cmds)
    if (c.kind == DrawCommand::Kind::Text) texts.push_back(c.text);
  EXPECT_EQ(texts, (std::vector<std::string>{" [Log] : uno", " [Warning] : dos"}));
  EXPECT_EQ(cmds.back().kind, DrawCommand::Kind::Text);
  // The label sets neither colour nor font size, so red and the 15 used below are defaults. The
  // rect's top is 950, and three lines of 18 pixels reach down to 896, the bottom of the last one.
  EXPECT_EQ(cmds.back().color, Color(1, 0, 0));
  // Top-left in its rect, one line down for the leading break.
  EXPECT_NEAR(cmds.back().rect.y, 500 + 450 - 3 * 15 * 1.2f, 1e-3);
  w.Frame();
  w.renderer.Draw(w.engine);
  EXPECT_NE(w.renderer.lastFrame().commands.back().kind, DrawCommand::Kind::Text);
}

}  // namespace

namespace {

// Two lines that meet (a thread and its root): every edge of the order is drawn before
// either line's core, so no edge crosses the other line at the joint; the edges widen
// the band outermost first.
TEST(SceneDrawer, LineEdgesOfOneOrderAllGoUnderTheLines) {
  DrawWorld w;
  auto linea = [&](const char* name, std::vector<Vec3> pts, float rojo) {
    auto* l = w.engine.CreateObject(name)->AddComponent<LineRenderer>();
    l->width = 0.5f;
    // Red names the line, green marks a core, and blue tells the inner edge (1) from the outer one
    // (0.5).
    l->color = Color(rojo, 1, 0);
    l->edges = {{0.25f, Color(rojo, 0, 1)}, {0.25f, Color(rojo, 0, 0.5f)}};
    l->SetPositions(std::move(pts));
    return l;
  };
  linea("Raiz", {{0, 0}, {1, 0}}, 0.2f);
  linea("Frente", {{1, 0}, {3, 0}}, 0.4f);
  w.renderer.Draw(w.engine);
  // A run of one colour is stored once, so the list gives the order of the bands however many
  // vertices each takes.
  std::vector<Color> colores;
  for (const auto& c : w.renderer.lastFrame().commands)
    if (c.kind == DrawCommand::Kind::Mesh)
      for (const auto& v : c.vertices)
        if (colores.empty() || !(colores.back() == v.color)) colores.push_back(v.color);
  // The edges go line by line, the outer before the inner, and the cores follow in scene order.
  // Drawing each line whole would lay Frente's edges over Raiz's core where they meet at x = 1.
  const std::vector<Color> esperados = {Color(0.2f, 0, 0.5f), Color(0.2f, 0, 1), Color(0.4f, 0, 0.5f),
                                        Color(0.4f, 0, 1),    Color(0.2f, 1, 0), Color(0.4f, 1, 0)};
  EXPECT_EQ(colores, esperados);
  // The outer edge reaches half the line plus both edges: 0.75 tiles at 64 px a tile.
  const auto& m = w.renderer.lastFrame().commands;
  float alto = 0;
  for (const auto& c : m)
    if (c.kind == DrawCommand::Kind::Mesh)
      for (const auto& v : c.vertices)
        if (v.color == Color(0.2f, 0, 0.5f)) alto = std::max(alto, v.pos.y - 480);
  EXPECT_NEAR(alto, 0.75f * 64, 1e-3);
}

}  // namespace

namespace {

// Everything a drawn frame shows, in order: what a renderer that keeps the scene's
// cameras and renderers between frames draws must be what one gathering afresh draws.
std::vector<std::string> Picture(const DrawList& list) {
  // One string per command, so a mismatch prints as readable text. Colour enters by its red alone,
  // which is why the sprites compared below differ in red.
  std::vector<std::string> out;
  for (const DrawCommand& c : list.commands) {
    std::string s = std::to_string(static_cast<int>(c.kind)) + " " + std::to_string(c.page);
    for (const Vertex& v : c.vertices)
      s += " " + std::to_string(v.pos.x) + "," + std::to_string(v.pos.y) + "," + std::to_string(v.color.r);
    out.push_back(s);
  }
  return out;
}

// Each case draws once, changes the scene, draws again with the same renderer and compares the
// result with a list built from nothing. The expected picture is never written out, so a new case
// needs only a name and a change.
TEST(SceneDrawer, KeptCamerasAndRenderersFollowEveryChangeOfTheScene) {
  struct Case {
    const char* what;
    std::function<void(DrawWorld&, GameObject* room, SpriteRenderer* a, SpriteRenderer* b)> change;
  };
  const Case cases[] = {
      {"a sprite is made",
       [](DrawWorld& w, GameObject*, SpriteRenderer*, SpriteRenderer*) {
         w.Sprite("Nuevo", {-1, -1, 0}, "Default", 0)->color = Color(0.9f, 0, 0);
       }},
      {"a sprite's object is switched off",
       [](DrawWorld&, GameObject*, SpriteRenderer* a, SpriteRenderer*) { a->gameObject().SetActive(false); }},
      {"the room is switched off",
       [](DrawWorld&, GameObject* room, SpriteRenderer*, SpriteRenderer*) { room->SetActive(false); }},
      {"a sprite is switched off",
       [](DrawWorld&, GameObject*, SpriteRenderer* a, SpriteRenderer*) { a->SetEnabled(false); }},
      {"an object is destroyed",
       [](DrawWorld& w, GameObject*, SpriteRenderer* a, SpriteRenderer*) { w.engine.Destroy(&a->gameObject()); }},
      {"a renderer is removed",
       [](DrawWorld& w, GameObject*, SpriteRenderer* a, SpriteRenderer*) {
         w.engine.Destroy(a);
         // This case lets a whole frame pass between the removal and the draw that is compared;
         // the destroyed object above is compared without one.
         w.Frame();
       }},
      {"a sprite is added to an object",
       [](DrawWorld& w, GameObject* room, SpriteRenderer*, SpriteRenderer*) {
         auto* s = room->AddComponent<SpriteRenderer>();
         s->sprite = w.assets.white();
         s->color = Color(0.7f, 0, 0);
       }},
      {"two sprites of one order swap places in the scene",
       [](DrawWorld&, GameObject*, SpriteRenderer*, SpriteRenderer* b) { b->gameObject().SetSiblingIndex(0); }},
      {"a sprite changes parent", [](DrawWorld& w, GameObject*, SpriteRenderer* a,
                                     SpriteRenderer*) { a->gameObject().SetParent(w.engine.CreateObject("Otro")); }},
      {"the room moves",
       [](DrawWorld&, GameObject* room, SpriteRenderer*, SpriteRenderer*) {
         room->SetLocalPosition({2.5f, -1, 0});
       }},
      {"a second camera is made",
       [](DrawWorld& w, GameObject*, SpriteRenderer*, SpriteRenderer*) {
         auto* c = w.engine.CreateObject("Cam2")->AddComponent<Camera>();
         c->rect = {0, 0, 0.5f, 0.5f};
         c->depth = -1;
       }},
      {"the camera is switched off",
       [](DrawWorld& w, GameObject*, SpriteRenderer*, SpriteRenderer*) { w.cam->SetEnabled(false); }},
      {"the camera moves",
       [](DrawWorld& w, GameObject*, SpriteRenderer*, SpriteRenderer*) {
         w.cam->gameObject().SetLocalPosition({1, 2, -10});
       }},
  };
  for (const Case& k : cases) {
    // A new world for each case, so that one change can't carry over into the next.
    DrawWorld w;
    GameObject* room = w.engine.CreateObject("Sala");
    auto add = [&](const char* name, Vec3 pos, float red) {
      SpriteRenderer* s = w.Sprite(name, pos, "Default", 0);
      // The room still stands at the origin, so the sprites keep their places when they become its
      // children.
      s->gameObject().SetParent(room);
      s->color = Color(red, 0, 0);
      return s;
    };
    SpriteRenderer* a = add("A", {0, 0, 0}, 0.2f);
    SpriteRenderer* b = add("B", {0.5f, 0, 0}, 0.4f);
    // Without this draw the renderer would have nothing kept, and the second one would gather
    // afresh like the list it is compared with.
    w.renderer.Draw(w.engine);  // gathered and kept
    k.change(w, room, a, b);
    w.renderer.Draw(w.engine);
    DrawList fresh;
    // Takes the renderer's own screen, layers and text measurer, so only what was kept can make
    // the two lists differ.
    SceneDrawer::Build(w.engine, w.renderer.screen, w.renderer.sortingLayers, w.renderer.text(), &fresh);
    EXPECT_EQ(Picture(w.renderer.lastFrame()), Picture(fresh)) << k.what;
  }
}

}  // namespace
