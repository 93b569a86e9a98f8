/*
 * Builds the list of sound packs once and hands out the same list afterwards. Each entry pairs a
 * pack type with its text key, and the clips rendered for that type are copied field by field into
 * a shared pack object.
 */
#include "content/rhythm/PacksDeSonido.h"

#include "content/sounds/SoundPackClips.h"

namespace content {

const std::vector<game::PackSonidosRef>& PacksDeSonido() {
  // The lambda runs on the first call, and the language makes concurrent first callers wait for
  // it. The returned reference stays good until the program's static objects are destroyed.
  static const std::vector<game::PackSonidosRef> packs = [] {
    struct Entrada { game::PackSonidos tipo; const char* clave; };
    const Entrada entradas[] = {
        {game::PackSonidos::PackRetro, "Pack_Retro"},       {game::PackSonidos::PackBongo, "Pack_Bongo"},
        {game::PackSonidos::PackBeatbox, "Pack_Beatbox"},   {game::PackSonidos::PackChillHouse, "Pack_ChillHouse"},
        {game::PackSonidos::PackJazz, "Pack_Jazz"},
    };
    std::vector<game::PackSonidosRef> out;
    for (const Entrada& en : entradas) {
      SoundPackClips c = BuildSoundPackClips(en.tipo);
      auto p = std::make_shared<game::CrearPackSonidos>();
      p->tipoPackSonidos = en.tipo;
      p->idLangPackSonidos = en.clave;
      p->clickSFX = c.clickSFX;
      p->morirSFX = c.morirSFX;
      p->puertaSFX = c.puertaSFX;
      p->enemigoMuertoSFX = c.enemigoMuertoSFX;
      p->objetoNuevoSFX = c.objetoNuevoSFX;
      p->fuegoSFX = c.fuegoSFX;
      p->fatuoSFX = c.fatuoSFX;
      p->laserSFX = c.laserSFX;
      p->slimeSFX = c.slimeSFX;
      p->vampiroSFX = c.vampiroSFX;
      p->aranaSFX = c.aranaSFX;
      p->teseoSFX = c.teseoSFX;
      p->pinchosSFX = c.pinchosSFX;
      out.push_back(std::move(p));
    }
    return out;
  }();
  return packs;
}

}  // namespace content
