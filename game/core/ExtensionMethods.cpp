#include "game/core/ExtensionMethods.h"

#include <cmath>

namespace game::ExtensionMethods {

std::vector<eng::Vec3> GetAllChildPos(const eng::GameObject* padre) {
  std::vector<eng::Vec3> out;
  if (!padre) return out;
  out.reserve(padre->children().size());
  for (const eng::GameObject* c : padre->children()) out.push_back(c->position());
  return out;
}

float RoundToCeroConCinco(float num) {
  // Doubling a float is exact, so the halves seen here are the true halves.
  double twice = static_cast<double>(num) * 2.0;
  double r = std::nearbyint(twice);  // round half to even under the default rounding mode
  return static_cast<float>(r / 2.0);
}

}  // namespace game::ExtensionMethods
