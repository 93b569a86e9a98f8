/*
 * Picks the axis and side on which the demon faces the room centre, then places three fire points
 * that share one rotation, so their bullets fly parallel.
 */
#include "game/enemies/IADemonio.h"

#include <cmath>

namespace game {

void IADemonio::ReposicionarSpawnBalas() {
  pos = gameObject().position();
  const eng::Vec3 c = CentroSala();
  // From (2, 5) toward a centre at (8, 6), 6 exceeds 1, so the points go to (3, 5), (2, 6) and (2,
  // 4), turned 180 degrees to fire right.
  if (std::fabs(pos.x - c.x) > std::fabs(pos.y - c.y)) {
    const bool derecha = c.x >= pos.x;
    const float giro = derecha ? 180.0f : 0.0f;
    ColocarSpawnpoint(0, {derecha ? 1.0f : -1.0f, 0, 0}, giro);
    ColocarSpawnpoint(1, {0, 1, 0}, giro);
    ColocarSpawnpoint(2, {0, -1, 0}, giro);
  } else {
    const bool arriba = c.y >= pos.y;
    const float giro = arriba ? 270.0f : 90.0f;
    ColocarSpawnpoint(0, {0, arriba ? 1.0f : -1.0f, 0}, giro);
    ColocarSpawnpoint(1, {-1, 0, 0}, giro);
    ColocarSpawnpoint(2, {1, 0, 0}, giro);
  }
}

}  // namespace game
