#pragma once
// The tile questions every projectile asks on every move (is this a bullet wall, is
// this the room's floor), answered from hashed sets of the current room's tiles
// instead of a walk over its lists. The spawner keeps one for its scene; it follows
// the room data, rebuilt when the room or its lists change.
#include <unordered_set>

#include "engine/core/Vec3.h"

namespace game {

class CrearInfoNiveles;

class CasillasDeSala {
 public:
  // Brings the sets up to `info`'s tiles; `info` may be none (no walls, no floor list).
  void Actualizar(const CrearInfoNiveles* info);

  bool EsMuro(const eng::Vec3& t) const { return muro_.count(t) > 0; }
  // On the room's floor; true for a room that lists no floor at all.
  bool EsSuelo(const eng::Vec3& t) const { return sinSuelo_ || suelo_.count(t) > 0; }

 private:
  struct Igual {
    bool operator()(const eng::Vec3& a, const eng::Vec3& b) const { return a.ExactlyEqual(b); }
  };
  using Conjunto = std::unordered_set<eng::Vec3, eng::Vec3ExactHash, Igual>;
  Conjunto muro_, suelo_;
  bool sinSuelo_ = true;
  // What the sets were built from.
  const CrearInfoNiveles* info_ = nullptr;
  const void* datosMuro_ = nullptr;
  const void* datosSuelo_ = nullptr;
  size_t tamMuro_ = 0, tamSuelo_ = 0;
};

}  // namespace game
