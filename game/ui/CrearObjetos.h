#pragma once
// An item the new-item panel can present (authored, one per item): which item it is,
// its picture, and the language key whose text holds the header and the description
// separated by "///".
#include <string>

#include "game/core/ListaObjetosObtenibles.h"

namespace eng {
struct Sprite;
}

namespace game {

struct CrearObjetos {
  ListaObjetosObtenibles tipoObjeto = ListaObjetosObtenibles::Nulo;
  const eng::Sprite* spriteObjeto = nullptr;
  std::string idTextoObjeto;
};

}  // namespace game
