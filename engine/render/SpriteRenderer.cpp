/*
 * Works out a sprite's four world corners from its size, pivot and flips, and reuses them until
 * those or the object's world version change.
 */
#include "engine/render/SpriteRenderer.h"

#include <cmath>
#include <cstring>

#include "engine/core/GameObject.h"

namespace eng {

namespace {
// Compares bits, so a NaN matches itself and does not force a recalculation.
bool Same(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }
}  // namespace

void SpriteRenderer::WorldCorners(Vec3 out[4]) const {
  const GameObject& go = gameObject();
  if (!sprite) {
    const Vec3 pos = go.position();
    for (int i = 0; i < 4; ++i) out[i] = pos;
    return;
  }
  float w = sprite->worldWidth(), h = sprite->worldHeight();
  // A 16 by 32 pixel sprite at 16 pixels per unit with a centred pivot spans -0.5 to 0.5 across
  // and -1 to 1 up.
  float x0 = -sprite->pivot.x * w, y0 = -sprite->pivot.y * h;
  float x1 = x0 + w, y1 = y0 + h;
  // Negating both edges mirrors about the pivot, not about the picture's middle.
  if (flipX) {
    x0 = -x0;
    x1 = -x1;
  }
  if (flipY) {
    y0 = -y0;
    y1 = -y1;
  }
  const uint64_t version = go.worldVersion();
  Corners& c = corners_;
  if (c.worldVersion != version || !Same(c.x0, x0) || !Same(c.y0, y0) || !Same(c.x1, x1) || !Same(c.y1, y1)) {
    const Vec3 local[4] = {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
    for (int i = 0; i < 4; ++i) c.world[i] = go.TransformPoint(local[i]);
    c.worldVersion = version;
    c.x0 = x0;
    c.y0 = y0;
    c.x1 = x1;
    c.y1 = y1;
  }
  for (int i = 0; i < 4; ++i) out[i] = c.world[i];
}

}  // namespace eng
