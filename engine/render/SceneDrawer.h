#pragma once
// Builds the frame's DrawList from the scene: for each enabled camera (by depth) a clear
// of its viewport, a clip to it, and its visible sprites and lines in sorting order
// (layer, order in layer, scene order); then every canvas of the UI system over the
// whole screen. Sprites outside the camera's view are skipped.
#include <cstdint>
#include <vector>

#include "engine/render/DrawList.h"

namespace eng {

class Engine;
class Assets;
class TextMeasurer;
class Camera;
struct Screen;
class SortingLayers;
class SpriteRenderer;
class LineRenderer;

class SceneDrawer {
 public:
  // What a renderer keeps of the scene from one frame to the next: the cameras and the
  // sprite and line renderers of the active objects, in scene order, gathered again only
  // when the scene's shape changes (Engine::structureVersion). Which of them draw (on,
  // with a picture, not transparent) is still decided every frame.
  struct Gathered {
    const Engine* engine = nullptr;
    uint64_t structureVersion = 0;
    std::vector<Camera*> cameras;
    struct Drawn {
      const SpriteRenderer* sprite;
      const LineRenderer* line;
    };
    std::vector<Drawn> renderers;
  };

  static void Build(const Engine& engine, const Screen& screen, const SortingLayers& layers, TextMeasurer& text,
                    DrawList* out);
  // The same, keeping the scene's cameras and renderers in `kept` between frames.
  static void Build(const Engine& engine, const Screen& screen, const SortingLayers& layers, TextMeasurer& text,
                    DrawList* out, Gathered* kept);
  // Pieces, for tests and special drawing.
  static void DrawWorld(const Engine& engine, const Camera& cam, const Screen& screen, const SortingLayers& layers,
                        DrawList* out);
  static void DrawUi(const Engine& engine, const Screen& screen, TextMeasurer& text, DrawList* out);
};

}  // namespace eng
