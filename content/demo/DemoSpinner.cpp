/*
 * Adds speed times frame time to the rotation, wrapped with fmod so it never grows past one turn.
 */
#include "content/demo/DemoSpinner.h"

#include <cmath>

#include "engine/core/Engine.h"

namespace content {

void DemoSpinner::Update() {
  auto& go = gameObject();
  go.SetLocalRotation(std::fmod(go.localRotation() + degreesPerSecond * engine().time.deltaTime, 360.0f));
}

}  // namespace content
