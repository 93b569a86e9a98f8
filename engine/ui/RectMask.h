#pragma once
// Clips the user interface below its object to its rect: nothing under it draws outside
// the rect and the hit test ignores points outside it. Scroll views put one on their
// viewport.
#include "engine/core/Behaviour.h"

namespace eng {

class RectMask : public Behaviour {};

}  // namespace eng
