/*
 * Keeps the points of a polyline, tolerating bad counts and indices, and converts them to world
 * positions on request.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/GameObject.h"

namespace eng {

void LineRenderer::SetPositionCount(int n) {
  if (n < 0) n = 0;
  // Growing A, B to four points gives A, B, B, B; the copies coincide, and SceneDrawer skips such
  // repeats.
  Vec3 fill = points_.empty() ? Vec3{} : points_.back();
  points_.resize(static_cast<size_t>(n), fill);
}

void LineRenderer::SetPosition(int index, const Vec3& p) {
  if (index >= 0 && index < positionCount()) points_[static_cast<size_t>(index)] = p;
}

Vec3 LineRenderer::GetPosition(int index) const {
  if (index >= 0 && index < positionCount()) return points_[static_cast<size_t>(index)];
  return {};
}

std::vector<Vec3> LineRenderer::WorldPositions() const {
  if (useWorldSpace) return points_;
  std::vector<Vec3> out;
  out.reserve(points_.size());
  for (auto& p : points_) out.push_back(gameObject().TransformPoint(p));
  return out;
}

}  // namespace eng
