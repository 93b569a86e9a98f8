/*
 * Attaches a Canvas component to a new engine object and sets its layout size.
 */
#include "content/ui/GameCanvas.h"

namespace content {

eng::Canvas* BuildGameCanvas(eng::Engine& engine) {
  auto* canvas = engine.CreateObject("Canvas")->AddComponent<eng::Canvas>();
  canvas->referenceResolution = {kAnchoCanvas, kAltoCanvas};
  return canvas;
}

}  // namespace content
