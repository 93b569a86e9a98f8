#pragma once
// Dresses the live room in its tiles: whenever the map builds a new room under its
// container, this puts the pictures of the labyrinth on it — flagstones on every
// walkable tile, walls on the bullet stops, the entrance gates, the exit doors (their
// picture goes with the door, so an open door shows the floor beneath), the way out on
// exit tiles, and the rune-swap tiles' circles while they are available.
//
// It sits on the map's room container and looks once per frame, after every Update, so
// a room built during a frame is dressed before that frame is drawn.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class SpriteRenderer;
}

namespace game {
class BaldosaCambiarRunas;
}

namespace content {

class DibujoDeSala : public eng::Behaviour {
 public:
  // Sorting orders: floor, then everything standing on it (the minotaur is above both).
  static constexpr int kOrdenSuelo = 0;
  static constexpr int kOrdenEncima = 1;

  void LateUpdate() override;
  // Dresses one room instance (public for tests and tools).
  void Vestir(eng::GameObject* sala);

 private:
  struct Runa {
    eng::Ref<game::BaldosaCambiarRunas> baldosa;
    eng::Ref<eng::SpriteRenderer> dibujo;
  };
  eng::Ref<eng::GameObject> vestida_;
  std::vector<Runa> runas_;
};

}  // namespace content
