#pragma once
// The spider: its authored fire points face left; on being switched on it turns to
// face the room centre's side, mirroring the points (places and directions) with it.
#include <utility>
#include <vector>

#include "game/enemies/IADisparador.h"

namespace game {

class IAArana : public IADisparador {
 public:
  void ReposicionarSpawnBalas() override;
  // Facing right (toward a centre at or right of it).
  bool mirandoDerecha = false;

 private:
  // The authored layout of the points, local place and turn, taken at the first aim.
  std::vector<std::pair<eng::Vec3, float>> puntosAutorizados_;
};

}  // namespace game
