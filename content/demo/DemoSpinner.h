#pragma once
// Turns its object about the view axis at a steady speed: the spinning rune of the
// engine demo.
#include "engine/core/Behaviour.h"

namespace content {

class DemoSpinner : public eng::Behaviour {
 public:
  float degreesPerSecond = 90;
  void Update() override;
};

}  // namespace content
