#pragma once
// What one frame draws, as plain data in screen pixels (origin bottom-left, y up), back
// to front: viewport clears, textured triangle meshes (a page of the asset store, or
// none for flat colour), runs of text, and clip rectangles. SceneDrawer builds it from
// the scene; a backend only has to play it back, so what is drawn and in which order is
// the same, and testable, in every backend.
#include <string>
#include <vector>

#include "engine/render/Geometry.h"

namespace eng {

struct Vertex {
  Vec2 pos;  // screen pixels
  Vec2 uv;   // 0..1 across the page
  Color color;
};

struct DrawCommand {
  enum class Kind { Clear, Mesh, Text, SetClip, ClearClip } kind = Kind::Mesh;
  Rect rect;      // Clear / SetClip: screen pixels
  Color color;    // Clear: the colour; Text: the colour
  int page = -1;  // Mesh: texture page, -1 = flat colour
  std::vector<Vertex> vertices;
  std::vector<int> indices;
  // Text: one run on one line; `rect` is its line box in screen pixels (x, y lower-left),
  // pixelSize the font size in pixels.
  std::string text;
  float pixelSize = 0;
  bool bold = false;
  bool italic = false;
  bool mirrored = false;         // drawn mirrored (a label under a scale of -1)
  const void* source = nullptr;  // the component that made it (tests)
};

struct DrawList {
  std::vector<DrawCommand> commands;
  void Clear() { commands.clear(); }
  // Adds a textured or flat mesh, merging it with the previous one when they can share
  // one draw call.
  DrawCommand& Mesh(int page, const void* source);
};

}  // namespace eng
