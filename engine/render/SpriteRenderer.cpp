#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace eng {

void SpriteRenderer::WorldCorners(Vec3 out[4]) const {
  const GameObject& go = gameObject();
  Vec3 pos = go.position();
  if (!sprite) {
    for (int i = 0; i < 4; ++i) out[i] = pos;
    return;
  }
  float w = sprite->worldWidth(), h = sprite->worldHeight();
  float x0 = -sprite->pivot.x * w, y0 = -sprite->pivot.y * h;
  float x1 = x0 + w, y1 = y0 + h;
  if (flipX) {
    x0 = -x0;
    x1 = -x1;
  }
  if (flipY) {
    y0 = -y0;
    y1 = -y1;
  }
  const Vec3 local[4] = {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
  for (int i = 0; i < 4; ++i) out[i] = go.TransformPoint(local[i]);
}

}  // namespace eng
