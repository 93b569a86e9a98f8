#pragma once
// Helpers the game's rules share.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Vec3.h"

namespace game::ExtensionMethods {

// World position of every direct child of `padre`, in the children's order; children
// of children are not included. An absent parent gives an empty list.
std::vector<eng::Vec3> GetAllChildPos(const eng::GameObject* padre);

// Nearest multiple of 0.5: double, round to the nearest whole number with exact halves
// to the even neighbour, halve. 0.3 → 0.5, 0.25 → 0, 0.75 → 1, 1.25 → 1, -0.75 → -1.
float RoundToCeroConCinco(float num);

// A tile list holds `p`: exact equality of all three components.
inline bool Contiene(const std::vector<eng::Vec3>& lista, const eng::Vec3& p) {
  for (const eng::Vec3& q : lista)
    if (q.ExactlyEqual(p)) return true;
  return false;
}

}  // namespace game::ExtensionMethods
