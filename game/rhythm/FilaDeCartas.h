#pragma once
// The row of 16 cards that draws the rune track, and the beat marker that moves over
// the card of the current beat. Card i shows slot i's rune; the rune track owns one
// row and redraws it whenever the track changes.
#include <array>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Vec3.h"
#include "game/core/ListaTurno.h"
#include "game/core/TipoSonido.h"

namespace eng {
class GameObject;
class SpriteRenderer;
struct Sprite;
}  // namespace eng

namespace game {

class FilaDeCartas {
 public:
  eng::GameObject* padreCartas = nullptr;                // authored: parent of the 16 cards
  std::vector<eng::Ref<eng::SpriteRenderer>> sprCartas;  // below padreCartas, in order
  std::vector<eng::Vec3> posCartas;                      // each card's local position
  eng::GameObject* marcoCartas = nullptr;                // authored: the beat marker
  // Authored pictures, one per rune family: Fire, Fatuo, Laser, Slime, Vampiro, Arana,
  // then Pinchos at 6 and Teseo at 7 (the reverse of their order as runes).
  std::array<const eng::Sprite*, 8> spriteCartas{};

  // Collects the cards below their parent, in hierarchy order, and where each one sits.
  void Recoger();
  // Gives every card the picture of its slot's rune; returns the slots that are not Empty.
  int Dibujar(const ListaTurnoCompartida& pista);
  // The marker over card `carta` (nothing for a card that is not there).
  void MoverMarco(int carta);
  // Card `indexRuna` at half alpha (true) or full (false).
  void SemiOcultar(int indexRuna, bool ocultar);
  // The card picture of a rune; nullptr for Empty (a blank card). `conserva` is set for
  // runes that keep the picture the card had (Pseudologo, Random, unknown values).
  const eng::Sprite* SpriteDeRuna(TipoSonido tipo, bool* conserva) const;
};

}  // namespace game
