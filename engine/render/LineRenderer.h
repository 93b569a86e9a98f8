#pragma once
// Draws a polyline through an editable list of points: a band `width` world units wide
// centred on the segments, in one colour (with alpha), with round joins so turns of the
// tile path look continuous. Points are world positions when useWorldSpace is set (the
// default), otherwise local to the object. Fewer than two points draw nothing. Visible
// while enabled and active in the hierarchy; sorted like sprites.
//
// Edges: bands of their own colour around the line, each `width` wider on both sides
// than the band inside it (the first edge hugs the line), drawn outermost first. The
// edges of every line of one sorting order are drawn before any line or sprite of that
// order, so lines that meet (a thread and its root) show one unbroken outline.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Vec3.h"
#include "engine/render/Geometry.h"

namespace eng {

struct LineEdge {
  float width = 0;
  Color color = Color::White();
};

class LineRenderer : public Behaviour {
 public:
  std::vector<LineEdge> edges;
  bool roundCaps = false;  // round ends as well as round joins
  float width = 0.1f;
  Color color = Color::White();
  bool useWorldSpace = true;
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;

  int positionCount() const { return static_cast<int>(points_.size()); }
  // Grows with copies of the last point (or the origin when empty), or cuts the tail.
  void SetPositionCount(int n);
  // Out-of-range indices are ignored on write and read as the origin.
  void SetPosition(int index, const Vec3& p);
  Vec3 GetPosition(int index) const;
  void SetPositions(std::vector<Vec3> points) { points_ = std::move(points); }
  const std::vector<Vec3>& positions() const { return points_; }
  // The points in the world (local points transformed by the object when not in world space).
  std::vector<Vec3> WorldPositions() const;

 private:
  std::vector<Vec3> points_;
};

}  // namespace eng
