/*
 * Works out where UI rectangles lie by walking up the hierarchy on demand. rect() derives a size
 * from the parent's rect, LocalToScreen() chains each level's offset, turn and scale up to the
 * canvas, and the corner and hit tests go through that map or its inverse. Nothing is cached, so a
 * changed anchor or position shows in the next call, at the cost of a new walk.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace eng {

Affine2 Affine2::operator*(const Affine2& o) const {
  Affine2 r;
  r.a = a * o.a + c * o.b;
  r.b = b * o.a + d * o.b;
  r.c = a * o.c + c * o.d;
  r.d = b * o.c + d * o.d;
  r.tx = a * o.tx + c * o.ty + tx;
  r.ty = b * o.tx + d * o.ty + ty;
  return r;
}

// out is written only on success and must not be this map itself, whose a and tx are still read
// after out's are set. A scale of 2 with an offset of 10 inverts to 0.5 and -5.
bool Affine2::Invert(Affine2* out) const {
  float det = a * d - b * c;
  if (std::fabs(det) < 1e-12f) return false;
  float id = 1.0f / det;
  out->a = d * id;
  out->b = -b * id;
  out->c = -c * id;
  out->d = a * id;
  out->tx = -(out->a * tx + out->c * ty);
  out->ty = -(out->b * tx + out->d * ty);
  return true;
}

namespace {
Affine2 Translate(float x, float y) { return {1, 0, 0, 1, x, y}; }
Affine2 RotateScale(float degrees, float sx, float sy) {
  // Quarter turns are exact so mirrored and turned pads stay pixel-aligned.
  float cs, sn;
  float q = degrees / 90.0f;
  if (std::fabs(q - std::round(q)) < 1e-6f) {
    // Adding 4 brings negative turns into 0..3: -90 degrees gives -1, then 3, hence cosine 0 and
    // sine -1.
    int k = ((static_cast<int>(std::lround(q)) % 4) + 4) % 4;
    const float c4[4] = {1, 0, -1, 0}, s4[4] = {0, 1, 0, -1};
    cs = c4[k];
    sn = s4[k];
  } else {
    float r = degrees * 3.14159265358979f / 180.0f;
    cs = std::cos(r);
    sn = std::sin(r);
  }
  return {cs * sx, sn * sx, -sn * sy, cs * sy, 0, 0};
}
}  // namespace

Canvas* RectTransform::canvas() const {
  for (const GameObject* g = &gameObject(); g; g = g->parent())
    if (auto* c = g->GetComponent<Canvas>()) return c;
  return nullptr;
}

RectTransform* RectTransform::parentRect() const {
  if (gameObject().GetComponent<Canvas>()) return nullptr;
  for (GameObject* p = gameObject().parent(); p; p = p->parent()) {
    if (auto* rt = p->GetComponent<RectTransform>()) return rt;
    if (p->GetComponent<Canvas>()) return nullptr;
  }
  return nullptr;
}

// With left 10 and right 30 in a parent 100 wide, sizeDelta.x is -40 and the pivot shifts by -10:
// the rect is 60 wide and spans 10 to 70.
void RectTransform::Stretch(float left, float bottom, float right, float top) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  pivot = {0.5f, 0.5f};
  sizeDelta = {-(left + right), -(bottom + top)};
  anchoredPosition = {(left - right) / 2, (bottom - top) / 2};
}

void RectTransform::Pin(Vec2 anchor, Vec2 position, Vec2 size) {
  anchorMin = anchorMax = pivot = anchor;
  anchoredPosition = position;
  sizeDelta = size;
}

Rect RectTransform::rect() const {
  Vec2 size = sizeDelta;
  if (auto* c = gameObject().GetComponent<Canvas>()) {
    size = c->size();
  } else if (auto* p = parentRect()) {
    Rect pr = p->rect();
    size = {(anchorMax.x - anchorMin.x) * pr.width + sizeDelta.x,
            (anchorMax.y - anchorMin.y) * pr.height + sizeDelta.y};
  }
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Affine2 RectTransform::LocalToScreen() const {
  const GameObject& go = gameObject();
  if (auto* c = go.GetComponent<Canvas>()) {
    Rect r = rect();
    float sf = c->scaleFactor();
    // rect() is relative to the pivot, so its lower-left corner is first moved to the origin, then
    // scaled to pixels.
    return Affine2{sf, 0, 0, sf, 0, 0} * Translate(-r.x, -r.y);
  }
  Vec2 pivotPos = anchoredPosition;
  Affine2 parent;
  if (auto* p = parentRect()) {
    Rect pr = p->rect();
    Vec2 mn{pr.x + anchorMin.x * pr.width, pr.y + anchorMin.y * pr.height};
    Vec2 mx{pr.x + anchorMax.x * pr.width, pr.y + anchorMax.y * pr.height};
    pivotPos = {mn.x + (mx.x - mn.x) * pivot.x + anchoredPosition.x,
                mn.y + (mx.y - mn.y) * pivot.y + anchoredPosition.y};
    parent = p->LocalToScreen();
  }
  pivotPos = pivotPos + Vec2{go.localPosition().x, go.localPosition().y};
  // The rightmost map applies first: scale, then turn, both about the pivot because it is the
  // origin of the rect's own units. The parent's map comes last.
  return parent * Translate(pivotPos.x, pivotPos.y) *
         RotateScale(go.localRotation(), go.localScale().x, go.localScale().y);
}

void RectTransform::ScreenCorners(Vec2 out[4]) const {
  Rect r = rect();
  Affine2 m = LocalToScreen();
  out[0] = m.Apply({r.x, r.y});
  out[1] = m.Apply({r.xMax(), r.y});
  out[2] = m.Apply({r.xMax(), r.yMax()});
  out[3] = m.Apply({r.x, r.yMax()});
}

bool RectTransform::ScreenToLocal(Vec2 screen, Vec2* local) const {
  Affine2 inv;
  if (!LocalToScreen().Invert(&inv)) return false;
  *local = inv.Apply(screen);
  return true;
}

// Testing in the rect's own units works for turned and mirrored rects alike. Edges count as
// inside, and a rect scaled to 0 is never hit.
bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
  Vec2 l;
  if (!ScreenToLocal(screen, &l)) return false;
  Rect r = rect();
  const float eps = 1e-3f;
  return l.x >= r.x - eps && l.x <= r.xMax() + eps && l.y >= r.y - eps && l.y <= r.yMax() + eps;
}

}  // namespace eng
