#pragma once
// The engine demo scene: a floor of stone tiles, the minotaur with an animator whose
// "Saltar" trigger makes him jump, a spinning rune, arrows turned and mirrored, the
// red thread laid as a polyline to its golden ball, and a canvas with Spanish labels
// (rich text), a jump button, a lamp, a name field that greets, and a filling ring.
// It needs the asset store (pictures/demo.pix) and, for sorting layers, the renderer.
#include <string>

namespace eng {
class Engine;
}

namespace content {

class DemoScene {
 public:
  static constexpr const char* kName = "Demo";
  // Adds the scene to the engine's scenes (build function and name).
  static void Register(eng::Engine& engine);
  // Builds the scene into the engine (inside the caller's construction).
  static void Build(eng::Engine& engine);
  // Loads the demo's pictures into the asset store; false with the message on failure.
  static bool LoadAssets(eng::Engine& engine, std::string* error);
};

}  // namespace content
