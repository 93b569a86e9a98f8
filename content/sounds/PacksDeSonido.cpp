#include "content/sounds/PacksDeSonido.h"

#include "content/sounds/SoundPackClips.h"

namespace content {

const std::vector<game::PackSonidosRef>& PacksDeSonido() {
  static const std::vector<game::PackSonidosRef> packs = [] {
    struct Entrada {
      game::PackSonidos tipo;
      const char* clave;
    };
    const Entrada entradas[] = {
        {game::PackSonidos::PackRetro, "Pack_Retro"},     {game::PackSonidos::PackBongo, "Pack_Bongo"},
        {game::PackSonidos::PackBeatbox, "Pack_Beatbox"}, {game::PackSonidos::PackChillHouse, "Pack_ChillHouse"},
        {game::PackSonidos::PackJazz, "Pack_Jazz"},
    };
    std::vector<game::PackSonidosRef> out;
    for (const Entrada& en : entradas) {
      auto p = std::make_shared<game::CrearPackSonidos>(BuildSoundPackClips(en.tipo));
      p->idLangPackSonidos = en.clave;
      out.push_back(std::move(p));
    }
    return out;
  }();
  return packs;
}

}  // namespace content
