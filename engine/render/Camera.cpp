/*
 * Converts points between world, viewport and screen pixels, and picks the main camera. World and
 * screen meet in the viewport's 0..1 range: WorldRect serves one side of the conversion, pixelRect
 * the other. Both are worked out afresh on each call, so a new window size or a moved object
 * counts at once.
 */
#include "engine/render/Camera.h"

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"

namespace eng {

Screen Camera::screen() const {
  if (auto* r = engine().services.render) return r->screen;
  return Screen{};
}

Rect Camera::pixelRect() const {
  Screen s = screen();
  return {rect.x * s.width, rect.y * s.height, rect.width * s.width, rect.height * s.height};
}

float Camera::aspect() const {
  Rect p = pixelRect();
  return p.height > 0 ? p.width / p.height : 1.0f;
}

Rect Camera::WorldRect() const {
  Vec3 c = gameObject().position();
  // The width follows from the pixels: on 540 x 960 with a rect height of 0.9, the aspect is 540 /
  // 864 = 0.625, so orthographicSize 5 gives a half width of 3.125.
  float hw = halfWidth(), hh = halfHeight();
  return {c.x - hw, c.y - hh, 2 * hw, 2 * hh};
}

Vec3 Camera::WorldToViewportPoint(const Vec3& w) const {
  Rect r = WorldRect();
  return {r.width > 0 ? (w.x - r.x) / r.width : 0, r.height > 0 ? (w.y - r.y) / r.height : 0, w.z};
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& v) const {
  Rect r = WorldRect();
  return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& w) const { return ToScreen().Apply(w); }

Vec3 Camera::ScreenToWorldPoint(const Vec3& s) const {
  Rect p = pixelRect();
  Vec3 v{p.width > 0 ? (s.x - p.x) / p.width : 0, p.height > 0 ? (s.y - p.y) / p.height : 0, s.z};
  return ViewportToWorldPoint(v);
}

namespace {
// Depth first, parent before children; an inactive object ends the search of its whole subtree.
Camera* FindMain(GameObject* g) {
  if (!g->activeInHierarchy()) return nullptr;
  if (g->CompareTag("MainCamera"))
    for (auto* c : g->GetComponents<Camera>())
      if (c->enabled()) return c;
  for (auto* ch : g->children())
    if (auto* c = FindMain(ch)) return c;
  return nullptr;
}
}  // namespace

Camera* Camera::main(const Engine& engine) {
  for (auto* r : engine.roots())
    if (auto* c = FindMain(r)) return c;
  return nullptr;
}

}  // namespace eng
