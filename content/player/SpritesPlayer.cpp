/*
 * Makes sure four picture files are in the asset store, skipping those already there, so builders
 * can call it repeatedly.
 */
#include "content/player/SpritesPlayer.h"

#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"

namespace content {

bool CargarSpritesPlayer(eng::Engine& engine) {
  eng::Assets* assets = engine.services.assets;
  if (!assets) return false;
  struct Fichero {
    const char* ruta;
    // One picture stands for its whole file: if it is in the store, the file counts as loaded.
    const char* muestra;
  };
  const Fichero ficheros[] = {{"sprites/player/minotauro.pix", "minotauro_idle0"},
                              {"sprites/player/escudo.pix", "minotauro_escudo"},
                              {"sprites/player/aviso.pix", "minotauro_aviso_espacio"},
                              {"sprites/pad/cruceta.pix", "cruceta_arriba_suelto"}};
  bool ok = true;
  for (const Fichero& f : ficheros) {
    if (assets->HasSprite(f.muestra)) continue;
    std::string error;
    if (!assets->LoadPictures(f.ruta, &error)) {
      eng::Log::Error(error);
      // The loop carries on, so one bad file does not keep the others out.
      ok = false;
    }
  }
  return ok;
}

}  // namespace content
