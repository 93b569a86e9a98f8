#pragma once
// Builds the frame's DrawList from the scene: for each enabled camera (by depth) a clear
// of its viewport, a clip to it, and its visible sprites and lines in sorting order
// (layer, order in layer, scene order); then every canvas of the UI system over the
// whole screen. Sprites outside the camera's view are skipped.
#include "engine/render/DrawList.h"

namespace eng {

class Engine;
class Assets;
class TextMeasurer;
class Camera;
struct Screen;
class SortingLayers;

class SceneDrawer {
 public:
  static void Build(const Engine& engine, const Screen& screen, const SortingLayers& layers, TextMeasurer& text,
                    DrawList* out);
  // Pieces, for tests and special drawing.
  static void DrawWorld(const Engine& engine, const Camera& cam, const Screen& screen, const SortingLayers& layers,
                        DrawList* out);
  static void DrawUi(const Engine& engine, const Screen& screen, TextMeasurer& text, DrawList* out);
};

}  // namespace eng
