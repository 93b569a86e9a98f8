/*
 * Draws the track on a row of cards held in two parallel lists, renderers and local positions,
 * where the index is the slot. Recoger fills both and has to run before the other methods have any
 * card to work on; Dibujar, MoverMarco and SemiOcultar then address cards by that index.
 */
#include "game/rhythm/FilaDeCartas.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

void FilaDeCartas::Recoger() {
  sprCartas.clear();
  posCartas.clear();
  if (!padreCartas) return;
  for (auto* spr : padreCartas->GetComponentsInChildren<eng::SpriteRenderer>(true)) {
    // The parent's own renderer is not a card; keeping it would shift each card by one slot.
    if (&spr->gameObject() == padreCartas) continue;
    sprCartas.emplace_back(spr);
    posCartas.push_back(spr->gameObject().localPosition());
  }
}

int FilaDeCartas::Dibujar(const ListaTurnoCompartida& pista) {
  int activos = 0;
  for (size_t i = 0; i < sprCartas.size(); ++i) {
    TipoSonido runa = TurnoEn(pista, static_cast<int>(i));
    bool conserva = false;
    const eng::Sprite* dibujo = SpriteDeRuna(runa, &conserva);
    if (auto* carta = sprCartas[i].get(); carta && !conserva) carta->sprite = dibujo;
    // Counts runes, not pictures: a rune that keeps the card's old picture still counts, while
    // slots beyond the collected cards do not.
    if (runa != TipoSonido::Empty) ++activos;
  }
  return activos;
}

void FilaDeCartas::MoverMarco(int carta) {
  if (!marcoCartas || carta < 0 || static_cast<size_t>(carta) >= posCartas.size()) return;
  marcoCartas->SetLocalPosition(posCartas[static_cast<size_t>(carta)]);
}

// Writes the whole colour, so any tint the card had is replaced by white at the chosen alpha.
void FilaDeCartas::SemiOcultar(int indexRuna, bool ocultar) {
  if (indexRuna < 0 || static_cast<size_t>(indexRuna) >= sprCartas.size()) return;
  if (auto* carta = sprCartas[static_cast<size_t>(indexRuna)].get())
    carta->color = eng::Color(1, 1, 1, ocultar ? 0.5f : 1.0f);
}

// A nullptr result has two meanings, and `conserva` tells them apart: false blanks the card, true
// leaves its picture alone.
const eng::Sprite* FilaDeCartas::SpriteDeRuna(TipoSonido tipo, bool* conserva) const {
  *conserva = false;
  switch (tipo) {
    case TipoSonido::Empty:
      return nullptr;
    case TipoSonido::Fire:
      return spriteCartas[0];
    case TipoSonido::Fatuo:
      return spriteCartas[1];
    case TipoSonido::Laser:
      return spriteCartas[2];
    case TipoSonido::Slime:
      return spriteCartas[3];
    case TipoSonido::Vampiro:
      return spriteCartas[4];
    case TipoSonido::Arana:
      return spriteCartas[5];
    case TipoSonido::Pinchos:
      return spriteCartas[6];
    case TipoSonido::Teseo:
      return spriteCartas[7];
    default:
      *conserva = true;
      return nullptr;
  }
}

}  // namespace game
