#pragma once
// An orthographic camera looking down the z axis at the plane of play. It sits at its
// object's world position (rotation of the object is ignored).
//  - orthographicSize: half the visible height in world units (tiles).
//  - rect: the viewport, the part of the screen it draws into, in viewport units 0..1
//    from the lower-left corner of the screen ((0, 0, 1, 1) is the whole screen; the
//    game shrinks its height to leave a strip at the top for a banner).
//  - aspect: the width / height of that part of the screen in pixels.
// Screen points are pixels from the lower-left corner of the screen, y up. Viewport
// points are 0..1 across the camera's own rect. World z passes through unchanged in the
// screen → world direction (the point is put on z = 0 plus the given z).
// The main camera is the first enabled camera on an active object tagged "MainCamera".
// Cameras draw in order of depth (lower first), each clearing its viewport to
// backgroundColor when clearViewport is set.
#include "engine/core/Behaviour.h"
#include "engine/core/Vec3.h"
#include "engine/render/Geometry.h"
#include "engine/render/Screen.h"

namespace eng {

class Camera : public Behaviour {
 public:
  float orthographicSize = 5;
  Rect rect{0, 0, 1, 1};
  Color backgroundColor = Color::FromBytes(20, 16, 24);
  bool clearViewport = true;
  float depth = 0;

  // The screen the camera draws on (the renderer's, or a default 540 × 960 at 160 dpi
  // when no renderer is attached to the engine).
  Screen screen() const;
  // The viewport in screen pixels.
  Rect pixelRect() const;
  float aspect() const;
  // Half sizes of the visible world rectangle.
  float halfHeight() const { return orthographicSize; }
  float halfWidth() const { return orthographicSize * aspect(); }

  Vec3 WorldToScreenPoint(const Vec3& world) const;  // z of the result: world z
  // The world → screen mapping as it stands, worked out once for many points (the
  // drawing of a frame): Apply gives what WorldToScreenPoint gives, to the bit.
  struct ScreenMapping {
    Rect world, pixels;
    Vec3 Apply(const Vec3& w) const {
      const float vx = world.width > 0 ? (w.x - world.x) / world.width : 0;
      const float vy = world.height > 0 ? (w.y - world.y) / world.height : 0;
      return {pixels.x + vx * pixels.width, pixels.y + vy * pixels.height, w.z};
    }
  };
  ScreenMapping ToScreen() const { return {WorldRect(), pixelRect()}; }
  Vec3 ScreenToWorldPoint(const Vec3& screen) const;  // z of the input becomes world z
  Vec3 WorldToViewportPoint(const Vec3& world) const;
  Vec3 ViewportToWorldPoint(const Vec3& viewport) const;
  // Visible world rectangle.
  Rect WorldRect() const;

  static Camera* main(const Engine& engine);
};

}  // namespace eng
