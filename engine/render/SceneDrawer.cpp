/*
 * Turns the scene into a list of drawing commands in screen coordinates. Build goes through the
 * enabled cameras by rising depth, giving each its clear, its clip and its sorted sprites and
 * lines, then adds the interface and lastly the overlay texts. Sprites, images and pixel-font
 * glyphs become quads, lines become bands with round joins, and text without pixel glyphs becomes
 * text commands with a bounding rectangle. Between frames only the gathered lists of cameras and
 * renderers may be kept; their positions, colours and sorting keys are read afresh each time.
 */
#include "engine/render/SceneDrawer.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/PixelFont.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMeasurer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace eng {

namespace {

constexpr float kPi = 3.14159265358979f;

struct PageSize {
  float w = 1024, h = 1024;
};

PageSize PageOf(const Engine& e, int page) {
  // The default size stands when there is no asset store or the page number is out of range, so
  // SpriteUv still has something other than zero to divide by.
  PageSize s;
  if (e.services.assets && page >= 0 && page < static_cast<int>(e.services.assets->pages().size())) {
    auto& p = e.services.assets->pages()[static_cast<size_t>(page)];
    s.w = static_cast<float>(p.width);
    s.h = static_cast<float>(p.height);
  }
  return s;
}

// UVs of a sprite's corners: lower-left, lower-right, upper-right, upper-left.
void SpriteUv(const Engine& e, const Sprite& s, Vec2 uv[4]) {
  PageSize p = PageOf(e, s.page);
  float u0 = s.rect.x / p.w, u1 = (s.rect.x + s.rect.width) / p.w;
  // Sprite rectangles count rows from the top of the page, so the lower corners get the larger v.
  // A sprite at y 64, 32 high, on a page 256 high has vTop 0.25 and vBottom 0.375.
  float vTop = s.rect.y / p.h, vBottom = (s.rect.y + s.rect.height) / p.h;
  uv[0] = {u0, vBottom};
  uv[1] = {u1, vBottom};
  uv[2] = {u1, vTop};
  uv[3] = {u0, vTop};
}

void AddQuad(DrawCommand& m, const Vec2 pos[4], const Vec2 uv[4], Color c) {
  // The mesh may already hold vertices, as when nine slices go into one command, so the indices
  // must start from the current count.
  int base = static_cast<int>(m.vertices.size());
  for (int i = 0; i < 4; ++i) m.vertices.push_back({pos[i], uv[i], c});
  for (int i : {0, 1, 2, 0, 2, 3}) m.indices.push_back(base + i);
}

// A point of the parallelogram c[0..3] at (s, t), and likewise for UVs.
Vec2 At(const Vec2 c[4], float s, float t) { return c[0] + (c[1] - c[0]) * s + (c[3] - c[0]) * t; }

struct WorldItem {
  int layer, order;
  size_t seq;
  const SpriteRenderer* sprite;
  const LineRenderer* line;
  bool edges = false;  // a line's edges, drawn before every line and sprite of its order
};

// The sprite and line renderers of the active objects, in scene order.
void GatherRenderers(const GameObject* g, std::vector<SceneDrawer::Gathered::Drawn>* out) {
  // Returning before the children are visited leaves out the whole branch below an inactive or
  // dying object.
  if (!g->activeInHierarchy() || g->pendingDestroy()) return;
  for (auto& c : g->components()) {
    if (auto* s = dynamic_cast<const SpriteRenderer*>(c.get()))
      out->push_back({s, nullptr});
    else if (auto* l = dynamic_cast<const LineRenderer*>(c.get()))
      out->push_back({nullptr, l});
  }
  for (auto* ch : g->children()) GatherRenderers(ch, out);
}

// Those that draw this frame, with their sorting keys.
void Collect(const std::vector<SceneDrawer::Gathered::Drawn>& renderers, const SortingLayers& layers,
             std::vector<WorldItem>* out) {
  // Enabled state, colour, width and sorting keys are tested here and not when gathering, because
  // they can change while the gathered list is reused. A line with edges yields two items, which
  // lets the sort place its edges apart from its core.
  for (const SceneDrawer::Gathered::Drawn& d : renderers) {
    if (const SpriteRenderer* s = d.sprite) {
      if (s->enabled() && s->sprite && s->color.a > 0)
        out->push_back({layers.IndexOf(s->sortingLayerName), s->sortingOrder, out->size(), s, nullptr});
    } else if (const LineRenderer* l = d.line) {
      if (l->enabled() && l->positionCount() >= 2 && l->color.a > 0 && l->width > 0) {
        const int layer = layers.IndexOf(l->sortingLayerName);
        if (!l->edges.empty()) out->push_back({layer, l->sortingOrder, out->size(), nullptr, l, true});
        out->push_back({layer, l->sortingOrder, out->size(), nullptr, l, false});
      }
    }
  }
}

void DrawGathered(const Engine& engine, const Camera& cam, const SortingLayers& layers,
                  const std::vector<SceneDrawer::Gathered::Drawn>& renderers, DrawList* out);

// One band of `half` pixels on each side of the screen points, with round joins.
void DrawBand(const std::vector<Vec2>& pts, float half, const Color& color, bool caps, DrawCommand& m) {
  const Vec2 uv[4] = {};
  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    Vec2 d = pts[i + 1] - pts[i];
    float len = d.Magnitude();
    // The normal is scaled to half the band's width: from (0, 0) to (10, 0) with half 3 it is (0,
    // 3), and the quad spans y -3 to 3. Neighbouring points must differ, or len would be zero;
    // DrawLine sees to that.
    Vec2 n{-d.y / len * half, d.x / len * half};
    const Vec2 q[4] = {pts[i] - n, pts[i + 1] - n, pts[i + 1] + n, pts[i] + n};
    AddQuad(m, q, uv, color);
  }
  // Round joins at the inner points (and round caps at the ends).
  const int seg = 12;
  // Of four points, 1 and 2 get a disc without caps, and 0 to 3 with them. The subtraction relies
  // on the list not being empty.
  const size_t primero = caps ? 0 : 1, ultimo = caps ? pts.size() : pts.size() - 1;
  for (size_t i = primero; i < ultimo; ++i) {
    int centre = static_cast<int>(m.vertices.size());
    m.vertices.push_back({pts[i], {}, color});
    // The rim has seg + 1 vertices, the last on top of the first, so the closing triangle can use
    // centre + 2 + k like the others.
    for (int k = 0; k <= seg; ++k) {
      float a = 2 * kPi * k / seg;
      m.vertices.push_back({{pts[i].x + std::cos(a) * half, pts[i].y + std::sin(a) * half}, {}, color});
    }
    for (int k = 0; k < seg; ++k) {
      m.indices.push_back(centre);
      m.indices.push_back(centre + 1 + k);
      m.indices.push_back(centre + 2 + k);
    }
  }
}

// The line's edges (outermost first) or its core.
void DrawLine(const LineRenderer& l, const Camera& cam, bool edges, DrawList* out) {
  Rect px = cam.pixelRect();
  float ppu = px.height / (2 * std::max(1e-6f, cam.orthographicSize));
  float half = l.width * ppu / 2;
  std::vector<Vec2> pts;
  const Camera::ScreenMapping toScreen = cam.ToScreen();
  for (auto& w : l.WorldPositions()) {
    Vec3 s = toScreen.Apply(w);
    Vec2 p{s.x, s.y};
    // Points that fall on the same screen position are merged, since DrawBand divides by the
    // distance between neighbours. A line can therefore shrink to a single point here and draw
    // nothing, even with more points in the scene.
    if (pts.empty() || (p - pts.back()).Magnitude() > 1e-4f) pts.push_back(p);
  }
  if (pts.size() < 2) return;
  DrawCommand& m = out->Mesh(-1, &l);
  if (!edges) {
    DrawBand(pts, half, l.color, l.roundCaps, m);
    return;
  }
  std::vector<float> halves;
  float h = half;
  // Each edge starts where the one inside it ends: a core half of 5 pixels with edges of 2 and 3
  // gives halves of 7 and 10. A transparent edge is not drawn but still pushes the outer ones
  // outwards.
  for (const LineEdge& e : l.edges) halves.push_back(h += std::max(0.0f, e.width) * ppu);
  // Bands are full width, not rings, so the widest must go first and each narrower one covers its
  // middle.
  for (size_t i = l.edges.size(); i-- > 0;)
    if (l.edges[i].color.a > 0 && l.edges[i].width > 0) DrawBand(pts, halves[i], l.edges[i].color, l.roundCaps, m);
}

void DrawImage(const Engine& e, const Image& im, const UiDrawItem& item, DrawList* out) {
  const Sprite* sp = item.sprite;
  Vec2 c[4] = {item.corners[0], item.corners[1], item.corners[2], item.corners[3]};
  // Without a sprite the page stays -1 and the UVs zero, which leaves a quad of plain colour.
  Vec2 uv[4] = {};
  int page = -1;
  if (sp) {
    SpriteUv(e, *sp, uv);
    page = sp->page;
  }
  if (sp && im.preserveAspect && sp->rect.height > 0) {
    float w = (c[1] - c[0]).Magnitude(), h = (c[3] - c[0]).Magnitude();
    float a = static_cast<float>(sp->rect.width) / sp->rect.height;
    // The picture is fitted inside the box and centred. A square sprite in a box of 200 by 100 has
    // k 0.5, so s runs from 0.25 to 0.75; in a box of 100 by 200 it is t that does.
    float s0 = 0, s1 = 1, t0 = 0, t1 = 1;
    if (h > 0 && w / h > a) {
      float k = (h * a) / w;
      s0 = (1 - k) / 2;
      s1 = s0 + k;
    } else if (w > 0) {
      float k = (w / a) / h;
      t0 = (1 - k) / 2;
      t1 = t0 + k;
    }
    Vec2 n[4] = {At(c, s0, t0), At(c, s1, t0), At(c, s1, t1), At(c, s0, t1)};
    for (int i = 0; i < 4; ++i) c[i] = n[i];
  }
  DrawCommand& m = out->Mesh(page, &im);
  Color col = item.color;
  if (sp && sp->sliced() && im.fillMethod == Image::FillMethod::None) {
    // Nine slices: borders keep their size, the middle stretches.
    float w = (c[1] - c[0]).Magnitude(), h = (c[3] - c[0]).Magnitude();
    // The square root of the determinant is the transform's overall scale: doubling both axes
    // gives a determinant of 4 and a scale of 2. The absolute value keeps it valid for mirrored
    // images.
    Affine2 m2 = im.rectTransform() ? im.rectTransform()->LocalToScreen() : Affine2{};
    float scale = std::sqrt(std::fabs(m2.a * m2.d - m2.b * m2.c)) * im.sliceScale;
    // Positions of the cuts as fractions of the drawn box. A left border of 8 at scale 2 in a box
    // 100 wide ends at 0.16; the limit of one half stops opposite borders from crossing in a small
    // box.
    float sx[4] = {0, w > 0 ? std::min(0.5f, sp->borderLeft * scale / w) : 0,
                   w > 0 ? 1 - std::min(0.5f, sp->borderRight * scale / w) : 1, 1};
    float ty[4] = {0, h > 0 ? std::min(0.5f, sp->borderBottom * scale / h) : 0,
                   h > 0 ? 1 - std::min(0.5f, sp->borderTop * scale / h) : 1, 1};
    // The matching cuts in the picture depend on the sprite's own size alone: a border of 8 in a
    // sprite 32 wide is at 0.25, however large the box is.
    float us[4] = {0, static_cast<float>(sp->borderLeft) / sp->rect.width,
                   1 - static_cast<float>(sp->borderRight) / sp->rect.width, 1};
    float vt[4] = {0, static_cast<float>(sp->borderBottom) / sp->rect.height,
                   1 - static_cast<float>(sp->borderTop) / sp->rect.height, 1};
    for (int yi = 0; yi < 3; ++yi)
      for (int xi = 0; xi < 3; ++xi) {
        Vec2 q[4] = {At(c, sx[xi], ty[yi]), At(c, sx[xi + 1], ty[yi]), At(c, sx[xi + 1], ty[yi + 1]),
                     At(c, sx[xi], ty[yi + 1])};
        Vec2 u[4] = {At(uv, us[xi], vt[yi]), At(uv, us[xi + 1], vt[yi]), At(uv, us[xi + 1], vt[yi + 1]),
                     At(uv, us[xi], vt[yi + 1])};
        AddQuad(m, q, u, col);
      }
    return;
  }
  float f = std::clamp(im.fillAmount, 0.0f, 1.0f);
  switch (im.fillMethod) {
    case Image::FillMethod::None:
      AddQuad(m, c, uv, col);
      return;
    case Image::FillMethod::Horizontal:
    case Image::FillMethod::Vertical: {
      if (f <= 0) return;
      bool hor = im.fillMethod == Image::FillMethod::Horizontal;
      // fillOrigin 1 fills from the far end: with f 0.25 the kept part is 0.75 to 1, otherwise 0
      // to 0.25. Position and UV are cut by the same fractions, so the picture is uncovered and
      // not squeezed.
      float a0 = im.fillOrigin == 1 ? 1 - f : 0, a1 = im.fillOrigin == 1 ? 1 : f;
      float s0 = hor ? a0 : 0, s1 = hor ? a1 : 1, t0 = hor ? 0 : a0, t1 = hor ? 1 : a1;
      Vec2 q[4] = {At(c, s0, t0), At(c, s1, t0), At(c, s1, t1), At(c, s0, t1)};
      Vec2 u[4] = {At(uv, s0, t0), At(uv, s1, t0), At(uv, s1, t1), At(uv, s0, t1)};
      AddQuad(m, q, u, col);
      return;
    }
    case Image::FillMethod::Radial360: {
      if (f <= 0) return;
      // The number of steps follows the filled part, so the angle of a step stays at 7.5 degrees
      // or less: a quarter takes 12 steps, a full turn 48.
      int steps = std::max(1, static_cast<int>(std::ceil(f * 48)));
      int centre = static_cast<int>(m.vertices.size());
      m.vertices.push_back({At(c, 0.5f, 0.5f), At(uv, 0.5f, 0.5f), col});
      for (int k = 0; k <= steps; ++k) {
        float ang = f * 2 * kPi * k / steps;  // clockwise from the top
        float dx = std::sin(ang), dy = std::cos(ang);
        // Stretches the direction until it meets the box's border. Straight up gives t 0.5 and the
        // point (0.5, 1); at 45 degrees t is about 0.707 and the point is the corner (1, 1).
        float t = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
        float s = 0.5f + dx * t, tt = 0.5f + dy * t;
        m.vertices.push_back({At(c, s, tt), At(uv, s, tt), col});
      }
      for (int k = 0; k < steps; ++k) {
        m.indices.push_back(centre);
        m.indices.push_back(centre + 1 + k);
        m.indices.push_back(centre + 2 + k);
      }
      return;
    }
  }
}

// A run of text as glyph quads of the pixel font, each font pixel a whole number of
// screen pixels where it is one or more, placed at the layout's advances; characters
// the font lacks become text runs of the fallback font at their place in the line.
void DrawPixelRun(const Engine& e, PixelFontText& pf, const std::string& text, float size, bool bold, Vec2 l0,
                  float lineHeight, const Affine2& m, float sy, Color col, bool mirrored, const void* source,
                  DrawList* out) {
  const PixelFont& font = pf.font();
  // Unit and Advance read this scale, so it must equal the one used for the layout, or glyphs
  // would drift from their measured places. It is set back to 0 at the end so that later measuring
  // is not rounded for this label.
  pf.screenScale = sy;
  const float us = pf.Unit(size);
  const float cell = static_cast<float>(font.cellHeight());
  // Centres the cell in the line: a cell 12 units high in a line of 20 starts 4 units up.
  const float y0 = l0.y + (lineHeight - cell * us) / 2;
  float x = l0.x;
  size_t i = 0;
  auto corners = [&](float xa, float ya, float xb, float yb, Vec2 q[4]) {
    if (m.b == 0 && m.c == 0) {
      // Upright (scaled or mirrored): the lower-left corner snaps to a pixel and the quad
      // keeps its whole-pixel size, where two corners rounded apart could lose a column
      // of the glyph (or a row) when both sit near a half pixel.
      const Vec2 p0 = m.Apply({xa, ya}), p2 = m.Apply({xb, yb});
      const float x0 = std::round(p0.x), y0r = std::round(p0.y);
      const float x1 = x0 + std::round(p2.x - p0.x), y1 = y0r + std::round(p2.y - p0.y);
      q[0] = {x0, y0r};
      q[1] = {x1, y0r};
      q[2] = {x1, y1};
      q[3] = {x0, y1};
      return;
    }
    // A turned or skewed quad cannot keep a whole-pixel size, so its corners are rounded one by
    // one.
    const Vec2 pts[4] = {{xa, ya}, {xb, ya}, {xb, yb}, {xa, yb}};
    for (int k = 0; k < 4; ++k) {
      Vec2 v = m.Apply(pts[k]);
      q[k] = {std::round(v.x), std::round(v.y)};
    }
  };
  while (i < text.size()) {
    const size_t inicio = i;
    const char32_t c = NextCodePoint(text, &i);
    if (const PixelFont::Glyph* g = font.Find(c)) {
      Vec2 uv[4];
      SpriteUv(e, *g->sprite, uv);
      const float w = static_cast<float>(g->width) * us;
      // Bold draws the glyph again half a font pixel to the right, in whole screen pixels
      // (one at least): a whole font pixel would fill the one-pixel gaps of m, w and M.
      const float pantalla = sy > 0 ? 1 / sy : us;
      // With 4 screen pixels per font pixel the second pass moves by 2, with 3 by 1, and with 1
      // still by 1, because a shift of zero would make bold look like plain text.
      const float desplazamiento = std::max(1.0f, std::floor(us / pantalla / 2)) * pantalla;
      for (int pasada = 0; pasada < (bold ? 2 : 1); ++pasada) {
        const float dx = static_cast<float>(pasada) * desplazamiento;
        Vec2 q[4];
        corners(x + dx, y0, x + dx + w, y0 + cell * us, q);
        AddQuad(out->Mesh(g->sprite->page, source), q, uv, col);
      }
      // The advance includes the spacing, and the extra font pixel of bold, that the quad's width
      // w leaves out.
      x += pf.Advance(*g, size, bold);
      continue;
    }
    // Characters the font lacks, together, in the fallback font.
    size_t fin = i;
    // Looks ahead with its own index j, so the first character that has a glyph ends the run
    // without being consumed and is drawn by the outer loop.
    while (fin < text.size()) {
      size_t j = fin;
      if (font.Find(NextCodePoint(text, &j))) break;
      fin = j;
    }
    const std::string trozo = text.substr(inicio, fin - inicio);
    for (size_t k = 0; k < trozo.size();) pf.NoteMissing(NextCodePoint(trozo, &k));
    const float w = pf.fallback() ? pf.fallback()->Width(trozo, size, bold) : 0;
    Vec2 q[4];
    corners(x, l0.y, x + w, l0.y + lineHeight, q);
    // A text command takes an upright rectangle, so turned or mirrored corners are reduced to
    // their bounding box. The minimum and maximum also keep width and height from going negative
    // when the label is mirrored.
    float xa = q[0].x, xb = q[0].x, ya = q[0].y, yb = q[0].y;
    for (const Vec2& v : q) {
      xa = std::min(xa, v.x);
      xb = std::max(xb, v.x);
      ya = std::min(ya, v.y);
      yb = std::max(yb, v.y);
    }
    DrawCommand t;
    t.kind = DrawCommand::Kind::Text;
    t.rect = {xa, ya, xb - xa, yb - ya};
    t.text = trozo;
    t.pixelSize = size * sy;
    t.bold = bold;
    t.mirrored = mirrored;
    t.color = col;
    t.source = source;
    out->commands.push_back(std::move(t));
    x += w;
    i = fin;
  }
  pf.screenScale = 0;
}

void DrawLabel(const Engine& e, const Label& label, const UiDrawItem& item, TextMeasurer& text, DrawList* out) {
  auto* rt = label.rectTransform();
  if (!rt || label.text.empty()) return;
  Rect r = rt->rect();
  Affine2 m = rt->LocalToScreen();
  // Length on screen of one vertical layout unit, which holds for turned labels too; it converts
  // font sizes to pixels. A negative determinant means the transform flips the text.
  float sy = std::sqrt(m.c * m.c + m.d * m.d);
  bool mirrored = (m.a * m.d - m.b * m.c) < 0;
  auto* pixel = dynamic_cast<PixelFontText*>(&text);
  // The pixel font lays the label out in whole screen pixels of this label's scale.
  if (pixel) pixel->screenScale = sy;
  // The scale is set around this call alone, as Layout measures through the same object that
  // DrawPixelRun later draws with.
  const std::vector<PlacedRun> runs = label.Layout(text);
  if (pixel) pixel->screenScale = 0;
  for (const PlacedRun& pr : runs) {
    float size = pr.run.size > 0 ? pr.run.size : label.fontSize;
    Vec2 l0{r.x + pr.position.x, r.y + pr.position.y};
    Color col = item.color;
    // A run's own colour replaces the label's, but the item's alpha still multiplies in: 0.5 in
    // the run and 0.5 in the item give 0.25.
    if (pr.run.hasColor) col = Color{pr.run.color.r, pr.run.color.g, pr.run.color.b, pr.run.color.a * item.color.a};
    if (col.a <= 0) continue;
    if (pixel) {
      DrawPixelRun(e, *pixel, pr.run.text, size, label.bold || pr.run.bold, l0, pr.lineHeight, m, sy, col, mirrored,
                   &label, out);
      continue;
    }
    Vec2 pts[4] = {m.Apply(l0), m.Apply({l0.x + pr.width, l0.y}), m.Apply({l0.x + pr.width, l0.y + pr.lineHeight}),
                   m.Apply({l0.x, l0.y + pr.lineHeight})};
    float x0 = pts[0].x, x1 = pts[0].x, y0 = pts[0].y, y1 = pts[0].y;
    for (auto& p : pts) {
      x0 = std::min(x0, p.x);
      x1 = std::max(x1, p.x);
      y0 = std::min(y0, p.y);
      y1 = std::max(y1, p.y);
    }
    DrawCommand c;
    c.kind = DrawCommand::Kind::Text;
    c.rect = {x0, y0, x1 - x0, y1 - y0};
    c.text = pr.run.text;
    c.pixelSize = size * sy;
    c.bold = label.bold || pr.run.bold;
    c.italic = pr.run.italic;
    c.mirrored = mirrored;
    c.source = &label;
    c.color = col;
    out->commands.push_back(std::move(c));
  }
}

}  // namespace

void SceneDrawer::DrawWorld(const Engine& engine, const Camera& cam, const Screen& /*screen*/,
                            const SortingLayers& layers, DrawList* out) {
  std::vector<Gathered::Drawn> renderers;
  // Gathers anew on every call, unlike Build, which passes its kept list straight to DrawGathered.
  for (auto* r : engine.roots()) GatherRenderers(r, &renderers);
  DrawGathered(engine, cam, layers, renderers, out);
}

namespace {
void DrawGathered(const Engine& engine, const Camera& cam, const SortingLayers& layers,
                  const std::vector<SceneDrawer::Gathered::Drawn>& renderers, DrawList* out) {
  std::vector<WorldItem> items;
  Collect(renderers, layers, &items);
  // Two lines A and B of the same order arrive as A edges, A core, B edges, B core and leave as A
  // edges, B edges, A core, B core. The sort must be stable so that other ties keep scene order.
  std::stable_sort(items.begin(), items.end(), [](const WorldItem& a, const WorldItem& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    return a.edges && !b.edges;
  });
  Rect view = cam.pixelRect();
  const Camera::ScreenMapping toScreen = cam.ToScreen();
  for (auto& it : items) {
    if (it.line) {
      DrawLine(*it.line, cam, it.edges, out);
      continue;
    }
    const SpriteRenderer& s = *it.sprite;
    Vec3 w[4];
    s.WorldCorners(w);
    Vec2 p[4];
    float x0 = 1e30f, x1 = -1e30f, y0 = 1e30f, y1 = -1e30f;
    for (int i = 0; i < 4; ++i) {
      Vec3 sp = toScreen.Apply(w[i]);
      p[i] = {sp.x, sp.y};
      x0 = std::min(x0, sp.x);
      x1 = std::max(x1, sp.x);
      y0 = std::min(y0, sp.y);
      y1 = std::max(y1, sp.y);
    }
    // The bounds of all four corners are compared, so a rotated sprite is dropped only when its
    // bounding box lies wholly outside the viewport; one that just touches the border is kept.
    if (x1 < view.x || x0 > view.xMax() || y1 < view.y || y0 > view.yMax()) continue;
    Vec2 uv[4];
    SpriteUv(engine, *s.sprite, uv);
    AddQuad(out->Mesh(s.sprite->page, &s), p, uv, s.color);
  }
}
}  // namespace

namespace {
void DrawOverlay(const Engine& e, const UiSystem& ui, TextMeasurer& text, DrawList* out) {
  auto* pixel = dynamic_cast<PixelFontText*>(&text);
  for (const OverlayText& o : ui.overlay()) {
    TextLayout how;
    how.fontSize = o.pixelSize;
    how.bold = o.bold;
    // Overlay rectangles and sizes are already in screen pixels, so the scale is 1 for the layout
    // here and again for DrawPixelRun below.
    if (pixel) pixel->screenScale = 1;
    const std::vector<PlacedRun> runs = Label::LayoutText(o.text, how, {o.rect.width, o.rect.height}, text);
    if (pixel) pixel->screenScale = 0;
    for (const PlacedRun& pr : runs) {
      if (pixel) {
        DrawPixelRun(e, *pixel, pr.run.text, pr.run.size > 0 ? pr.run.size : o.pixelSize, o.bold || pr.run.bold,
                     {o.rect.x + pr.position.x, o.rect.y + pr.position.y}, pr.lineHeight, Affine2{}, 1,
                     pr.run.hasColor ? pr.run.color : o.color, false, &ui, out);
        continue;
      }
      DrawCommand c;
      c.kind = DrawCommand::Kind::Text;
      c.rect = {o.rect.x + pr.position.x, o.rect.y + pr.position.y, pr.width, pr.lineHeight};
      c.text = pr.run.text;
      c.pixelSize = pr.run.size > 0 ? pr.run.size : o.pixelSize;
      c.bold = o.bold || pr.run.bold;
      c.italic = pr.run.italic;
      c.color = pr.run.hasColor ? pr.run.color : o.color;
      c.source = &ui;
      out->commands.push_back(std::move(c));
    }
  }
}
}  // namespace

void SceneDrawer::DrawUi(const Engine& engine, const Screen& /*screen*/, TextMeasurer& text, DrawList* out) {
  const UiSystem* ui = engine.services.ui;
  if (!ui) return;
  // Order matters: clip commands apply to the items between them, so items must be turned into
  // commands in the order they are collected.
  for (const UiDrawItem& item : ui->CollectDraws()) {
    switch (item.kind) {
      case UiDrawItem::Kind::Quad:
        if (auto* im = dynamic_cast<const Image*>(item.graphic); im && item.color.a > 0)
          DrawImage(engine, *im, item, out);
        break;
      case UiDrawItem::Kind::Label:
        if (auto* lb = dynamic_cast<const Label*>(item.graphic)) DrawLabel(engine, *lb, item, text, out);
        break;
      case UiDrawItem::Kind::PushClip: {
        DrawCommand c;
        c.kind = DrawCommand::Kind::SetClip;
        c.rect = item.clip;
        out->commands.push_back(std::move(c));
        break;
      }
      case UiDrawItem::Kind::PopClip: {
        DrawCommand c;
        // A pop that still carries an area sets that area as the clip; one with neither width nor
        // height lifts clipping altogether.
        c.kind =
            item.clip.width > 0 || item.clip.height > 0 ? DrawCommand::Kind::SetClip : DrawCommand::Kind::ClearClip;
        c.rect = item.clip;
        out->commands.push_back(std::move(c));
        break;
      }
    }
  }
  // Added after all the canvas items, so overlay texts lie over them.
  DrawOverlay(engine, *ui, text, out);
}

namespace {
// Every camera of the active objects, in scene order.
void GatherCameras(GameObject* g, std::vector<Camera*>* out) {
  if (!g->activeInHierarchy() || g->pendingDestroy()) return;
  for (auto& c : g->components())
    if (auto* cam = dynamic_cast<Camera*>(c.get())) out->push_back(cam);
  for (auto* ch : g->children()) GatherCameras(ch, out);
}
}  // namespace

void SceneDrawer::Build(const Engine& engine, const Screen& screen, const SortingLayers& layers, TextMeasurer& text,
                        DrawList* out) {
  // A local store keeps nothing between calls, so callers of this form walk the object tree each
  // time.
  Gathered once;
  Build(engine, screen, layers, text, out, &once);
}

void SceneDrawer::Build(const Engine& engine, const Screen& screen, const SortingLayers& layers, TextMeasurer& text,
                        DrawList* out, Gathered* kept) {
  out->Clear();
  // The kept lists hold plain pointers and already leave out inactive objects, so they are valid
  // only while the structure version stands still. Whatever adds, removes, activates or
  // deactivates objects or components must change that version, or a frame would use stale
  // pointers or miss renderers.
  if (kept->engine != &engine || kept->structureVersion != engine.structureVersion()) {
    kept->engine = &engine;
    kept->structureVersion = engine.structureVersion();
    kept->cameras.clear();
    kept->renderers.clear();
    for (auto* r : engine.roots()) GatherCameras(r, &kept->cameras);
    for (auto* r : engine.roots()) GatherRenderers(r, &kept->renderers);
  }
  std::vector<Camera*> cams;
  // Tested every frame and not when gathering, so switching a camera on or off needs no new walk
  // of the tree.
  for (Camera* c : kept->cameras)
    if (c->enabled()) cams.push_back(c);
  // Cameras with a higher depth draw later and so on top; those of equal depth keep their scene
  // order.
  std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  for (Camera* cam : cams) {
    Rect px = cam->pixelRect();
    if (cam->clearViewport) {
      DrawCommand c;
      c.kind = DrawCommand::Kind::Clear;
      c.rect = px;
      c.color = cam->backgroundColor;
      c.source = cam;
      out->commands.push_back(std::move(c));
    }
    // Limits the camera's drawing to its viewport, since sprites that cross the border are not cut
    // and lines are not tested against it. The matching ClearClip must follow before the next
    // camera and the interface, which covers the whole screen.
    DrawCommand clip;
    clip.kind = DrawCommand::Kind::SetClip;
    clip.rect = px;
    out->commands.push_back(std::move(clip));
    DrawGathered(engine, *cam, layers, kept->renderers, out);
    DrawCommand end;
    end.kind = DrawCommand::Kind::ClearClip;
    out->commands.push_back(std::move(end));
  }
  DrawUi(engine, screen, text, out);
}

}  // namespace eng
